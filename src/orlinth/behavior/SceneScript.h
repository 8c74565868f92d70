#pragma once
// SceneScript: base of every scene behaviour and scene event sheet; also the placeholder script of a behaviour whose
// class cannot be found. It holds nothing beyond the script state.
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptOf.h"

namespace orlinth {

class SceneScript : public rt::Registered<SceneScript, Script> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.SceneScript";
  SceneScript() = default;
};

// Base of a game's scene script class Self: `class Foo : public orlinth::SceneScriptOf<Foo> {...}`.
template <class Self>
using SceneScriptOf = ScriptOf<Self, SceneScript>;

}  // namespace orlinth
