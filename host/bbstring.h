// Text in this program is a sequence of 16-bit units. These helpers convert
// between that form and the byte strings the C library and files speak.
#pragma once
#include <string>

using String = std::u16string;

// UTF-8, one 16-bit unit at a time (surrogate pairs are not combined): the
// form of standard output and of the state file.
std::string bbUtf8(const String& text);

// A file-system name: UTF-8 with surrogate pairs combined.
std::string bbPathUtf8(const String& path);

// Each unit keeps its low byte (runtime error messages, URLs).
std::string bbLowBytes(const String& text);

// Plain ASCII or UTF-8 source text into units (literals, argv, messages).
String bbFromUtf8(const std::string& text);

String bbStringFromInt(int value);

// 17 significant digits, with ".0" appended when the text has neither a
// point nor an exponent.
String bbStringFromFloat(float value);

// Decodes the bytes of a text file: UTF-16 with either byte-order mark, or
// UTF-8 (optional byte-order mark); invalid UTF-8 reads as bytes 0..255.
String bbDecodeText(const unsigned char* bytes, size_t length);
