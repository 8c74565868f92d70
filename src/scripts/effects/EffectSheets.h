#pragma once
// The event sheets of the fire-and-forget effect actors (sparks, debris, flashes, pulses, smoke, spinning
// backdrop pieces): each does its whole work in init, from a start routine chosen by its actor type, and most
// return their actor to its pool a fixed time later. One C++ class serves every such sheet; an instance reports
// the class it was created as ("scripts.ActorEvents_73").
#include <span>

#include "orlinth/behavior/ActorScript.h"

namespace scripts {

class EffectSheet : public orlinth::ActorScript {
public:
  using Start = void (*)(EffectSheet&, const orlinth::ActorPtr&);
  EffectSheet(const rt::ClassInfo* info, Start start, orlinth::ActorPtr actor)
      : ActorScript(std::move(actor)), info_(info), start_(start) {}
  const rt::ClassInfo* classInfo() const override { return info_; }
  void init() override {
    if (actor) start_(*this, actor);
  }
  void forwardMessage(const std::string&) override {}

private:
  const rt::ClassInfo* info_;
  Start start_;
};

// The actor types whose sheets are effect sheets.
std::span<const int> effectSheetIds();

}  // namespace scripts
