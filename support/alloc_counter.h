// Counts every operator new of the program while counting is on. Linking a
// program that calls these functions replaces its global operator new.
#pragma once

void StartCountingAllocations();
// Stops counting; returns the allocations since the start.
long StopCountingAllocations();
