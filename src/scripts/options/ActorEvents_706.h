#pragma once
// The title banner (BannerLabel, actor type 706): opens, gets its shaded frame and shows its text at 390 ms, clears
// and collapses at 4000 ms and removes itself at 4410 ms.
#include "scripts/options/PopupLabel.h"

namespace scripts {

class ActorEvents_706 : public options::PopupLabel<ActorEvents_706> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_706";
  using PopupLabel::PopupLabel;

protected:
  void opening() override;
  void shown() override;
  void more() override;
};

}  // namespace scripts
