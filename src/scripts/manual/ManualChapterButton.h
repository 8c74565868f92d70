#pragma once
// The chapter buttons of the manual, one event sheet per button type that differ only in their page: a click turns
// the manual to the button's page; the button rises under the pointer. Each holds its two flip sounds.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

constexpr const char* manualChapterClassName(int type) {
  switch (type) {
    case 946: return "scripts.ActorEvents_946";
    case 934: return "scripts.ActorEvents_934";
    case 936: return "scripts.ActorEvents_936";
    case 938: return "scripts.ActorEvents_938";
    case 930: return "scripts.ActorEvents_930";
    case 922: return "scripts.ActorEvents_922";
    case 924: return "scripts.ActorEvents_924";
    case 932: return "scripts.ActorEvents_932";
    default: return "";
  }
}

template <int TYPE, int PAGE>
class ManualChapterButton : public orlinth::ActorScriptOf<ManualChapterButton<TYPE, PAGE>> {
public:
  static constexpr const char* CLASS_NAME = manualChapterClassName(TYPE);
  static constexpr int SHEET_ID = TYPE;
  static constexpr int PAGE_NUMBER = PAGE;
  using Base = orlinth::ActorScriptOf<ManualChapterButton<TYPE, PAGE>>;
  using Base::Base;

  std::shared_ptr<orlinth::Sound> _Flip1, _Flip2;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

using ActorEvents_946 = ManualChapterButton<946, 2>;
using ActorEvents_934 = ManualChapterButton<934, 3>;
using ActorEvents_936 = ManualChapterButton<936, 6>;
using ActorEvents_938 = ManualChapterButton<938, 12>;
using ActorEvents_930 = ManualChapterButton<930, 19>;
using ActorEvents_922 = ManualChapterButton<922, 27>;
using ActorEvents_924 = ManualChapterButton<924, 28>;
using ActorEvents_932 = ManualChapterButton<932, 31>;

}  // namespace scripts
