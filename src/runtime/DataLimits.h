#pragma once
// Limits on what a data file may ask for: ids, counts, sizes. Each is far above anything the game's data needs;
// a reader refuses a file beyond one with an error naming the file and the value, it never truncates.
#include <cstddef>
#include <cstdint>

namespace rt::limits {

// Collision group ids (game.xml): the collision table is (largest id + 1) squared.
inline constexpr int64_t MAX_GROUP_ID = 4095;
// Tile ids in a tileset (resources.xml); scene files store them in 16 bits.
inline constexpr int64_t MAX_TILE_ID = 32767;
// Autotile flags (game.xml): the eight neighbours of a tile, one bit each.
inline constexpr int64_t MAX_AUTOTILE_FLAG = 255;
// The order of an item of a list attribute (game.xml).
inline constexpr int64_t MAX_LIST_ORDER = 65535;
// A scene's tile grid: columns, rows, tile layers, and tiles of all its layers together.
inline constexpr int64_t MAX_SCENE_COLUMNS = 16384;
inline constexpr int64_t MAX_SCENE_ROWS = 16384;
inline constexpr int64_t MAX_TILE_LAYERS = 64;
inline constexpr int64_t MAX_SCENE_TILES = 1 << 22;
// Points of one polygon region, terrain region or terrain outline.
inline constexpr int64_t MAX_POLYGON_POINTS = 1024;
// Positions and sizes of shapes in a scene (regions, terrain regions, outlines) and the points of a sprite's
// hit boxes, in pixels, either sign for positions; a box side below the minimum has no area for the physics.
inline constexpr double MAX_SHAPE_SIZE = 1e7;
inline constexpr double MIN_SHAPE_SIZE = 0.01;
// The stage (game.xml): its width and height in pixels, and the game's scale.
inline constexpr int64_t MAX_STAGE_SIDE = 16384;
inline constexpr int64_t MAX_GAME_SCALE = 8;
// Frames of one animation or background.
inline constexpr int64_t MAX_FRAMES = 4096;
// Glyph metrics of a font description (position, size, offsets, advance), either sign.
inline constexpr int64_t MAX_GLYPH_METRIC = 1 << 20;

// Largest file the asset library reads, by kind.
inline constexpr size_t MAX_MANIFEST_BYTES = 16u << 20;
inline constexpr size_t MAX_TEXT_BYTES = 16u << 20;
inline constexpr size_t MAX_BINARY_BYTES = 64u << 20;
inline constexpr size_t MAX_IMAGE_BYTES = 128u << 20;
inline constexpr size_t MAX_SOUND_BYTES = 256u << 20;

// Decoded images: side and pixel count.
inline constexpr int MAX_IMAGE_SIDE = 16384;
inline constexpr int64_t MAX_IMAGE_PIXELS = 64 * 1024 * 1024;
// Pictures of the game: at most this many screens of the stage's pixels (the longest sheet of the game's data, the
// scrolled intro text, holds about 10).
inline constexpr int64_t MAX_IMAGE_SCREENS = 16;

}  // namespace rt::limits
