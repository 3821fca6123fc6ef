// fuzebrix-sim --record-fixtures DIR: the rounds the tests replay, recorded
// anew. Two human seats (the keyboard and joystick 0) are steered by the CPU
// player's own decisions, worked out on the side without touching the round;
// each fixture's clock is searched until its round shows what the fixture is
// for (a push, a shield taking a hit, sudden death). Run it when a rule
// changes on purpose, and commit the files it writes.
#pragma once
#include <string>

class c_MyApp;
class SimHost;

// Writes every fixture into `dir`; 0 when all were recorded, else 1.
int RecordFixtures(SimHost& host, c_MyApp& app, const std::string& dir);
