#pragma once
// The game's conventions for game attributes, written once for every script: reading an attribute as a number,
// a flag or a text with the missing-value rules, writing numbers that can never be NaN, and the step time "time".
#include <string>

#include "runtime/Value.h"

namespace scripts::ga {

rt::Value get(const std::string& name);
void set(const std::string& name, const rt::Value& value);

// True when the attribute holds a number (an int or a float).
bool isNumber(const std::string& name);
// The attribute as a number: numbers as they are, booleans as 1 or 0, texts by their leading number; unset, not a
// number, NaN and infinities give 0.
double number(const std::string& name);
// A number for a game attribute: NaN and infinities become 0, so a save never holds them.
double finite(double value);
void setNumber(const std::string& name, double value);
// Adds to a numeric attribute (an unset or non-number attribute counts as 0).
void add(const std::string& name, double amount);
// True only for the boolean true (or the text "true"); unset counts as false.
bool isTrue(const std::string& name);
// The attribute's text form; unset gives the empty text.
std::string text(const std::string& name);
// The attribute is a text equal to s (exact, case-sensitive).
bool textIs(const std::string& name, const std::string& s);

// The step time T in seconds (game attribute "time"), and T in whole milliseconds times a factor.
double stepTime();
double stepMs(double times);

}  // namespace scripts::ga
