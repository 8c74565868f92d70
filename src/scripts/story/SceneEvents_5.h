#pragma once
// The logo scene's sheet: starts the Steam kit, loads the save "mySave", applies the saved volumes and full-screen
// choice, shows the logo and fades into the intro lore after 5 s; pressing "ACESS 2" twice turns the
// post-processing option off and saves it.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class SceneEvents_5 : public orlinth::SceneScriptOf<SceneEvents_5> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_5";
  static constexpr int SHEET_ID = 30000 + 5;  // apart from the actor sheets' ids
  using Registered::Registered;

  double _shaderoffn = 0;
  bool _GameLoaded = false;
  bool _Saved = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_save();

private:
  void loaded(bool ok);
  void onShaderKey(bool pressed);
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
