#pragma once
// PageSheet: a sprite sheet whose frames are pages of text (manual pages, slides, captioned cards), drawn with
// FreeType so that a person can read them.
#include <string>

#include "Raster.h"

namespace databuild {

struct PageRequest {
  std::string text;      // lines separated by '|'; the first is the title; long lines wrap at blanks
  std::string fontsDir;  // holds DejaVuSans.ttf and DejaVuSans-Bold.ttf
  int frameW = 1, frameH = 1, across = 1, down = 1, frames = 1;
  double scale = 1;      // image pixels per stage pixel
  int key = 0;           // picks the panel's tint
  // A picture set into the page's lower part, centred (empty: none); dimmed to a dark silhouette when asked.
  Raster picture{0, 0};
  bool dimPicture = false;
  // A scroll: no panel and no title; the paragraphs ('|' between them) as blocks of lines on a transparent frame,
  // laid out for the way the scene shows it (see ScrollView).
  bool scroll = false;
  // How the scene shows a scroll, in stage pixels: the frame's top-left corner, its growth about its centre, and
  // how far it rises (below 0: its height less a screen).
  struct ScrollView {
    double x = 0, y = 0, grow = 1, rise = -1;
  } view{};
};

// Every frame shows the same page on a dark panel with an edge; frames after the first have a brighter edge (the
// hover look of a card). A page of one line (a switch, a tab) shows it centred in the frame; a scroll is drawn as
// its field says. Throws std::runtime_error naming the face file when FreeType cannot use it, and saying what does
// not fit when a scroll's paragraphs cannot be set as its view needs.
Raster pageSheet(const PageRequest& request);

}  // namespace databuild
