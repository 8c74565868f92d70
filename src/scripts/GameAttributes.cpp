#include "scripts/GameAttributes.h"

#include <cmath>

#include "orlinth/behavior/Script.h"

namespace scripts::ga {

using orlinth::Script;

rt::Value get(const std::string& name) { return Script::getGameAttribute(name); }
void set(const std::string& name, const rt::Value& value) { Script::setGameAttribute(name, value); }

bool isNumber(const std::string& name) { return get(name).isNumber(); }

double finite(double value) { return std::isfinite(value) ? value : 0.0; }

double number(const std::string& name) {
  const rt::Value v = get(name);
  if (v.isNull()) return 0;
  return finite(Script::asNumber(v));
}

void setNumber(const std::string& name, double value) { set(name, rt::Value(finite(value))); }

void add(const std::string& name, double amount) {
  const rt::Value v = get(name);
  if (v.isInt() && amount == std::trunc(amount) && std::fabs(amount) < 1e9) {
    const int64_t sum = static_cast<int64_t>(v.intValue()) + static_cast<int64_t>(amount);
    set(name, rt::Value(sum));
    return;
  }
  setNumber(name, (v.isNumber() ? finite(v.toFloat()) : 0.0) + amount);
}

bool isTrue(const std::string& name) {
  const rt::Value v = get(name);
  return v.isBool() ? v.boolValue() : v.isText() && v.text() == "true";
}

std::string text(const std::string& name) {
  const rt::Value v = get(name);
  return v.isNull() ? std::string() : v.toString();
}

bool textIs(const std::string& name, const std::string& s) {
  const rt::Value v = get(name);
  return v.isText() && v.text() == s;
}

double stepTime() { return number("time"); }
double stepMs(double times) { return finite(stepTime() * times * 1000.0); }

}  // namespace scripts::ga
