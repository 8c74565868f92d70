#pragma once
// ArtPainter: draws the stand-in pictures of sprites, tilesets and backgrounds with cairo, by what each resource
// is (its ArtSubject); the same subject and size always give the same pixels.
#include <string>
#include <vector>

#include "ArtCatalog.h"
#include "Raster.h"

namespace databuild {

// The face files for captions: DejaVu's folder. Set once before drawing starts.
void setArtFontDir(const std::string& dir);

// Whether the pictures carry the old id stamps (the environment's FD_ART_IDS=1, for developers).
bool idStampsWanted();

struct SheetRequest {
  ArtSubject subject;
  std::string animName;  // the animation's name, whose words choose states ("atk", "hover", "focus balista")
  int frameWidth = 32, frameHeight = 32;  // at this scale
  int across = 1, down = 1, frames = 1;
  double scale = 1.0;
  // Where in each frame the picture is drawn (1x units), the rest left clear; empty: the whole frame.
  double areaX = 0, areaY = 0, areaW = 0, areaH = 0;
  // A comic page: the scenes of its pictures, '|' between them ("hail|raid").
  std::string scenes;
  // For stamps: the ids.
  long spriteID = 0, animID = 0;
};
Raster paintSpriteSheet(const SheetRequest& request);
// The first scene of a comic page's list that the painter does not draw ("(none)" for an empty list), or "".
std::string unknownComicScene(const std::string& scenes);

struct TileRequest {
  ArtSubject subject;
  int across = 1, down = 1;  // cells of the picture
  int tileWidth = 32, tileHeight = 32;  // at this scale
  double scale = 1.0;
  std::vector<bool> solid;  // per cell of a tileset picture: cells with collision (the board's border)
  bool strip = false;       // the frames of one animated tile, all of one cell
  int cell = 0;             // that cell
  long tilesetID = 0;
};
Raster paintTileSheet(const TileRequest& request);

struct BackgroundRequest {
  ArtSubject subject;
  int frame = 0, width = 544, height = 336;  // at this scale
  double scale = 1.0;
  long id = 0;
};
Raster paintBackground(const BackgroundRequest& request);

}  // namespace databuild
