#include "scripts/menus/TrainingRun.h"

#include "scripts/GameAttributes.h"

namespace scripts::menu::training {

namespace {
rt::Value copied(const rt::Value& v) {
  if (v.isList()) {
    auto l = rt::newList();
    for (const rt::Value& item : v.asList()->items) l->items.push_back(copied(item));
    return rt::Value(l);
  }
  if (v.isMap()) {
    auto m = rt::newMap();
    for (const auto& [k, item] : v.asMap()->entries()) m->set(k, copied(item));
    return rt::Value(m);
  }
  return v;
}
}  // namespace

void keepRun(const std::vector<std::string>& names) {
  if (ga::get(KeptRun).isMap()) return;  // a second training start keeps the run from before the first
  auto kept = rt::newMap();
  for (const std::string& n : names) kept->set(rt::Value(n), copied(ga::get(n)));
  ga::set(KeptRun, rt::Value(kept));
}

void restoreRun() {
  const rt::Value kept = ga::get(KeptRun);
  if (!kept.isMap()) return;
  for (const auto& [name, value] : kept.asMap()->entries()) ga::set(name.toString(), copied(value));
  ga::set(KeptRun, rt::Value());
}

}  // namespace scripts::menu::training
