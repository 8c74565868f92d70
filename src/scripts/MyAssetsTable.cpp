/*
 * Turns a compact constant list of resources into the ordered steps of the image preload.
 * buildSteps expands the rows once, parsing the animation runs and giving each step its progress
 * value, and steps() keeps the result for the rest of the program. A step knows its files through
 * files(), and path() joins such a file to the image folder. The lookups by kind or sprite and the
 * file count all read the same steps, so a change to a row shows up in each of them. Row order
 * matters, because a step's position alone sets its progress.
 */
#include "scripts/MyAssetsTable.h"

#include <map>
#include <stdexcept>

namespace scripts {
namespace {

// One line of the table: a resource, or `count` consecutive steps that load nothing.
struct Row {
  PreloadKind kind;
  // Zero in the rows that load nothing, where it is not used.
  int id;
  const char* animations;  // runs such as "3-6,8-24"
  // One for each row that names a resource. A larger count there would repeat the same resource in
  // several steps, and a count of zero would make the row vanish from the steps.
  int count;
};

// The order is the load order, and the position of a row fixes the progress its step reports. The
// rows that load nothing keep later steps in place: the first row with count 4 fills steps 57 to
// 60, counted from 0, so sprite 220 is step 61. Adding or removing a row, or changing a count,
// changes the total, which has to agree with STEP_COUNT or buildSteps throws. Ids rise down the
// table and none is used twice, which also keeps the keys made by PreloadStep::files apart.
constexpr Row ROWS[] = {
    {PreloadKind::Sprite, 3, "1", 1},
    {PreloadKind::Sprite, 7, "1", 1},
    {PreloadKind::Sprite, 9, "0", 1},
    {PreloadKind::Sprite, 13, "1-2", 1},
    {PreloadKind::Sprite, 15, "1-2", 1},
    {PreloadKind::Sprite, 17, "0-1", 1},
    {PreloadKind::Sprite, 19, "0-1", 1},
    {PreloadKind::Sprite, 21, "0-1", 1},
    {PreloadKind::Sprite, 23, "0-1", 1},
    {PreloadKind::Sprite, 27, "0-4", 1},
    {PreloadKind::Sprite, 29, "0-4", 1},
    {PreloadKind::Sprite, 36, "3-6,8-24", 1},
    {PreloadKind::Font, 42, "", 1},
    {PreloadKind::Tileset, 43, "", 1},
    {PreloadKind::Sprite, 45, "0-1", 1},
    {PreloadKind::Sprite, 47, "0-1", 1},
    {PreloadKind::Sprite, 49, "0", 1},
    {PreloadKind::Sprite, 51, "0-3", 1},
    {PreloadKind::Sprite, 53, "0-1", 1},
    {PreloadKind::Sprite, 55, "0", 1},
    {PreloadKind::Sprite, 62, "0-5", 1},
    {PreloadKind::Sprite, 64, "0-1", 1},
    {PreloadKind::Sprite, 66, "0-1", 1},
    {PreloadKind::Sprite, 68, "0-1", 1},
    {PreloadKind::Sprite, 72, "0", 1},
    {PreloadKind::Sprite, 74, "0-2", 1},
    {PreloadKind::Sprite, 76, "1-7", 1},
    {PreloadKind::Sprite, 78, "0-9,11-23,25-41", 1},
    {PreloadKind::Sprite, 80, "0-23", 1},
    {PreloadKind::Sprite, 82, "0-6", 1},
    {PreloadKind::Sprite, 84, "1-2", 1},
    {PreloadKind::Sprite, 91, "0-2", 1},
    {PreloadKind::Sprite, 93, "0", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Font, 132, "", 1},
    {PreloadKind::Font, 133, "", 1},
    {PreloadKind::Font, 134, "", 1},
    {PreloadKind::Font, 135, "", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Font, 148, "", 1},
    {PreloadKind::Sprite, 150, "0-1", 1},
    {PreloadKind::Sprite, 152, "0", 1},
    {PreloadKind::Font, 153, "", 1},
    {PreloadKind::Sprite, 157, "0", 1},
    {PreloadKind::Sprite, 159, "0", 1},
    {PreloadKind::Sprite, 176, "0", 1},
    {PreloadKind::Sprite, 178, "0", 1},
    {PreloadKind::Sprite, 190, "0-22", 1},
    {PreloadKind::Sprite, 192, "0", 1},
    {PreloadKind::Sprite, 196, "0-2", 1},
    {PreloadKind::Sprite, 198, "0-2", 1},
    {PreloadKind::Sprite, 200, "0", 1},
    {PreloadKind::Sprite, 202, "0", 1},
    {PreloadKind::Sprite, 204, "0-2", 1},
    {PreloadKind::Sprite, 206, "0-2", 1},
    {PreloadKind::Sprite, 208, "0-1", 1},
    {PreloadKind::Sprite, 210, "0", 1},
    {PreloadKind::Nothing, 0, "", 4},
    {PreloadKind::Sprite, 220, "0", 1},
    {PreloadKind::Sprite, 222, "0-3", 1},
    {PreloadKind::Sprite, 224, "0-1", 1},
    {PreloadKind::Sprite, 226, "0-1", 1},
    {PreloadKind::Sprite, 228, "0-1", 1},
    {PreloadKind::Sprite, 230, "0-1", 1},
    {PreloadKind::Sprite, 232, "0-1", 1},
    {PreloadKind::Sprite, 234, "0-1", 1},
    {PreloadKind::Sprite, 236, "0-1", 1},
    {PreloadKind::Sprite, 238, "0-1", 1},
    {PreloadKind::Sprite, 240, "0-1", 1},
    {PreloadKind::Sprite, 242, "0-1", 1},
    {PreloadKind::Sprite, 244, "0-1", 1},
    {PreloadKind::Sprite, 246, "0-1", 1},
    {PreloadKind::Sprite, 250, "0-1", 1},
    {PreloadKind::Sprite, 252, "0", 1},
    {PreloadKind::Sprite, 254, "0", 1},
    {PreloadKind::Sprite, 256, "0-4", 1},
    {PreloadKind::Sprite, 258, "0-10", 1},
    {PreloadKind::Sprite, 260, "0", 1},
    {PreloadKind::Sprite, 262, "0-3", 1},
    {PreloadKind::Sprite, 264, "0-1", 1},
    {PreloadKind::Sprite, 266, "0", 1},
    {PreloadKind::Sprite, 268, "0-3", 1},
    {PreloadKind::Sprite, 270, "0-1", 1},
    {PreloadKind::Sprite, 272, "0-1", 1},
    {PreloadKind::Sprite, 274, "0", 1},
    {PreloadKind::Sprite, 277, "0", 1},
    {PreloadKind::Sprite, 279, "0-1", 1},
    {PreloadKind::Sprite, 281, "0-1", 1},
    {PreloadKind::Sprite, 283, "0-1", 1},
    {PreloadKind::Sprite, 285, "0", 1},
    {PreloadKind::Sprite, 287, "0", 1},
    {PreloadKind::Sprite, 289, "0", 1},
    {PreloadKind::Sprite, 291, "0-1", 1},
    {PreloadKind::Sprite, 293, "0-3", 1},
    {PreloadKind::Sprite, 295, "0-1", 1},
    {PreloadKind::Sprite, 297, "0-1", 1},
    {PreloadKind::Sprite, 299, "0-2", 1},
    {PreloadKind::Sprite, 303, "0-2", 1},
    {PreloadKind::Sprite, 305, "0-1", 1},
    {PreloadKind::Sprite, 307, "0-2", 1},
    {PreloadKind::Sprite, 309, "1-2", 1},
    {PreloadKind::Sprite, 311, "0", 1},
    {PreloadKind::Sprite, 313, "0", 1},
    {PreloadKind::Sprite, 315, "0-1", 1},
    {PreloadKind::Sprite, 317, "0-1", 1},
    {PreloadKind::Sprite, 319, "0-1", 1},
    {PreloadKind::Sprite, 321, "0-1", 1},
    {PreloadKind::Sprite, 323, "0-2", 1},
    {PreloadKind::Sprite, 325, "0-2", 1},
    {PreloadKind::Sprite, 327, "0-2", 1},
    {PreloadKind::Sprite, 329, "0-2", 1},
    {PreloadKind::Sprite, 331, "1-2", 1},
    {PreloadKind::Sprite, 333, "1-2", 1},
    {PreloadKind::Sprite, 335, "1-2", 1},
    {PreloadKind::Sprite, 337, "1-2", 1},
    {PreloadKind::Sprite, 339, "0-2", 1},
    {PreloadKind::Sprite, 341, "0-1", 1},
    {PreloadKind::Sprite, 343, "0-1", 1},
    {PreloadKind::Sprite, 345, "0-1", 1},
    {PreloadKind::Sprite, 347, "0-1", 1},
    {PreloadKind::Sprite, 349, "0-1", 1},
    {PreloadKind::Sprite, 351, "0-1", 1},
    {PreloadKind::Sprite, 353, "0-1", 1},
    {PreloadKind::Sprite, 355, "0-1", 1},
    {PreloadKind::Sprite, 357, "0-1", 1},
    {PreloadKind::Sprite, 359, "0-1", 1},
    {PreloadKind::Sprite, 361, "0-1", 1},
    {PreloadKind::Sprite, 363, "0-1", 1},
    {PreloadKind::Sprite, 365, "0-3", 1},
    {PreloadKind::Sprite, 367, "0-3", 1},
    {PreloadKind::Sprite, 369, "1-2", 1},
    {PreloadKind::Sprite, 371, "0", 1},
    {PreloadKind::Sprite, 373, "0-3", 1},
    {PreloadKind::Sprite, 375, "0-3", 1},
    {PreloadKind::Sprite, 377, "0-1", 1},
    {PreloadKind::Sprite, 379, "0-1", 1},
    {PreloadKind::Sprite, 381, "0-1", 1},
    {PreloadKind::Sprite, 383, "0-1", 1},
    {PreloadKind::Sprite, 385, "0-1", 1},
    {PreloadKind::Sprite, 395, "0-4", 1},
    {PreloadKind::Sprite, 397, "0-4", 1},
    {PreloadKind::Sprite, 399, "0-4", 1},
    {PreloadKind::Background, 402, "", 1},
    {PreloadKind::Background, 403, "", 1},
    {PreloadKind::Background, 404, "", 1},
    {PreloadKind::Background, 405, "", 1},
    {PreloadKind::Background, 406, "", 1},
    {PreloadKind::Background, 407, "", 1},
    {PreloadKind::Background, 408, "", 1},
    {PreloadKind::Background, 409, "", 1},
    {PreloadKind::Background, 410, "", 1},
    {PreloadKind::Background, 411, "", 1},
    {PreloadKind::Sprite, 413, "0-2", 1},
    {PreloadKind::Sprite, 415, "0-9", 1},
    {PreloadKind::Sprite, 417, "0-9", 1},
    {PreloadKind::Sprite, 419, "0-9", 1},
    {PreloadKind::Sprite, 421, "0-2", 1},
    {PreloadKind::Sprite, 423, "0-2", 1},
    {PreloadKind::Sprite, 425, "0-2", 1},
    {PreloadKind::Sprite, 427, "0-2", 1},
    {PreloadKind::Sprite, 436, "0", 1},
    {PreloadKind::Sprite, 439, "0-4", 1},
    {PreloadKind::Sprite, 441, "0-4", 1},
    {PreloadKind::Sprite, 443, "0-4", 1},
    {PreloadKind::Sprite, 445, "0-4", 1},
    {PreloadKind::Sprite, 447, "0-4", 1},
    {PreloadKind::Sprite, 449, "0", 1},
    {PreloadKind::Sprite, 451, "0", 1},
    {PreloadKind::Sprite, 453, "0", 1},
    {PreloadKind::Sprite, 455, "0", 1},
    {PreloadKind::Sprite, 457, "0", 1},
    {PreloadKind::Sprite, 459, "0", 1},
    {PreloadKind::Sprite, 461, "0", 1},
    {PreloadKind::Sprite, 463, "0-2", 1},
    {PreloadKind::Sprite, 465, "0-2", 1},
    {PreloadKind::Sprite, 469, "0", 1},
    {PreloadKind::Sprite, 471, "0", 1},
    {PreloadKind::Sprite, 473, "0", 1},
    {PreloadKind::Sprite, 475, "0", 1},
    {PreloadKind::Sprite, 477, "0", 1},
    {PreloadKind::Sprite, 479, "0", 1},
    {PreloadKind::Sprite, 481, "0", 1},
    {PreloadKind::Sprite, 483, "2", 1},
    {PreloadKind::Sprite, 485, "3", 1},
    {PreloadKind::Sprite, 487, "1", 1},
    {PreloadKind::Sprite, 489, "2", 1},
    {PreloadKind::Sprite, 491, "3", 1},
    {PreloadKind::Sprite, 493, "0", 1},
    {PreloadKind::Sprite, 495, "3", 1},
    {PreloadKind::Sprite, 497, "2", 1},
    {PreloadKind::Sprite, 499, "1", 1},
    {PreloadKind::Sprite, 501, "0", 1},
    {PreloadKind::Sprite, 503, "2", 1},
    {PreloadKind::Sprite, 505, "3", 1},
    {PreloadKind::Sprite, 507, "0", 1},
    {PreloadKind::Sprite, 509, "0", 1},
    {PreloadKind::Sprite, 511, "0", 1},
    {PreloadKind::Sprite, 515, "0", 1},
    {PreloadKind::Sprite, 517, "0", 1},
    {PreloadKind::Sprite, 519, "0", 1},
    {PreloadKind::Nothing, 0, "", 2},
    {PreloadKind::Sprite, 533, "0-21", 1},
    {PreloadKind::Sprite, 535, "0-21", 1},
    {PreloadKind::Sprite, 537, "0-9,11-23,25-41", 1},
    {PreloadKind::Sprite, 539, "4-12", 1},
    {PreloadKind::Nothing, 0, "", 18},
    {PreloadKind::Font, 593, "", 1},
    {PreloadKind::Font, 594, "", 1},
    {PreloadKind::Sprite, 596, "0", 1},
    {PreloadKind::Nothing, 0, "", 2},
    {PreloadKind::Font, 605, "", 1},
    {PreloadKind::Font, 606, "", 1},
    {PreloadKind::Font, 607, "", 1},
    {PreloadKind::Nothing, 0, "", 2},
    {PreloadKind::Font, 612, "", 1},
    {PreloadKind::Sprite, 630, "0", 1},
    {PreloadKind::Nothing, 0, "", 2},
    {PreloadKind::Sprite, 641, "0", 1},
    {PreloadKind::Sprite, 643, "0-9", 1},
    {PreloadKind::Sprite, 645, "0-9", 1},
    {PreloadKind::Sprite, 647, "0-9", 1},
    {PreloadKind::Sprite, 649, "0-2", 1},
    {PreloadKind::Sprite, 653, "0-6", 1},
    {PreloadKind::Sprite, 655, "0", 1},
    {PreloadKind::Sprite, 657, "0-1", 1},
    {PreloadKind::Sprite, 659, "0-1", 1},
    {PreloadKind::Font, 660, "", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Sprite, 673, "0", 1},
    {PreloadKind::Font, 674, "", 1},
    {PreloadKind::Sprite, 676, "2-3", 1},
    {PreloadKind::Sprite, 678, "0-1", 1},
    {PreloadKind::Sprite, 680, "0-2", 1},
    {PreloadKind::Sprite, 682, "0-2", 1},
    {PreloadKind::Sprite, 684, "0-1", 1},
    {PreloadKind::Sprite, 686, "0-1", 1},
    {PreloadKind::Sprite, 688, "0-2", 1},
    {PreloadKind::Sprite, 690, "0-3", 1},
    {PreloadKind::Sprite, 692, "0-6", 1},
    {PreloadKind::Sprite, 694, "0-6", 1},
    {PreloadKind::Sprite, 697, "0", 1},
    {PreloadKind::Sprite, 703, "0,2-7", 1},
    {PreloadKind::Sprite, 705, "0-6", 1},
    {PreloadKind::Sprite, 707, "0-1", 1},
    {PreloadKind::Sprite, 709, "0-3", 1},
    {PreloadKind::Sprite, 711, "0-2", 1},
    {PreloadKind::Sprite, 713, "0", 1},
    {PreloadKind::Sprite, 719, "0-2", 1},
    {PreloadKind::Sprite, 721, "0-3", 1},
    {PreloadKind::Sprite, 723, "0-5", 1},
    {PreloadKind::Sprite, 725, "0-5", 1},
    {PreloadKind::Sprite, 727, "0-4", 1},
    {PreloadKind::Sprite, 729, "0-5", 1},
    {PreloadKind::Sprite, 731, "0-3", 1},
    {PreloadKind::Sprite, 733, "0-5", 1},
    {PreloadKind::Sprite, 735, "0-13", 1},
    {PreloadKind::Font, 736, "", 1},
    {PreloadKind::Font, 737, "", 1},
    {PreloadKind::Font, 738, "", 1},
    {PreloadKind::Sprite, 740, "0", 1},
    {PreloadKind::Sprite, 743, "0-1", 1},
    {PreloadKind::Sprite, 745, "0-1", 1},
    {PreloadKind::Sprite, 747, "0", 1},
    {PreloadKind::Sprite, 749, "0", 1},
    {PreloadKind::Sprite, 751, "0", 1},
    {PreloadKind::Sprite, 755, "0", 1},
    {PreloadKind::Sprite, 757, "0", 1},
    {PreloadKind::Sprite, 759, "0-1", 1},
    {PreloadKind::Sprite, 761, "0-1", 1},
    {PreloadKind::Nothing, 0, "", 11},
    {PreloadKind::Sprite, 787, "0", 1},
    {PreloadKind::Font, 788, "", 1},
    {PreloadKind::Font, 789, "", 1},
    {PreloadKind::Font, 790, "", 1},
    {PreloadKind::Sprite, 792, "0", 1},
    {PreloadKind::Sprite, 794, "0", 1},
    {PreloadKind::Sprite, 796, "0", 1},
    {PreloadKind::Sprite, 798, "0", 1},
    {PreloadKind::Font, 799, "", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Font, 802, "", 1},
    {PreloadKind::Font, 803, "", 1},
    {PreloadKind::Nothing, 0, "", 3},
    {PreloadKind::Font, 810, "", 1},
    {PreloadKind::Nothing, 0, "", 5},
    {PreloadKind::Font, 823, "", 1},
    {PreloadKind::Sprite, 825, "0-1", 1},
    {PreloadKind::Sprite, 827, "0-1", 1},
    {PreloadKind::Sprite, 829, "0-1", 1},
    {PreloadKind::Sprite, 831, "0-1", 1},
    {PreloadKind::Sprite, 833, "0-1", 1},
    {PreloadKind::Sprite, 837, "0-1", 1},
    {PreloadKind::Sprite, 839, "0-1", 1},
    {PreloadKind::Sprite, 841, "0-1", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Sprite, 847, "0-1", 1},
    {PreloadKind::Sprite, 849, "0", 1},
    {PreloadKind::Sprite, 851, "0", 1},
    {PreloadKind::Sprite, 853, "0-1", 1},
    {PreloadKind::Font, 854, "", 1},
    {PreloadKind::Sprite, 856, "0-1", 1},
    {PreloadKind::Sprite, 858, "0-1", 1},
    {PreloadKind::Sprite, 860, "0-1", 1},
    {PreloadKind::Sprite, 862, "0", 1},
    {PreloadKind::Sprite, 864, "0-1", 1},
    {PreloadKind::Sprite, 870, "0-1", 1},
    {PreloadKind::Sprite, 872, "0", 1},
    {PreloadKind::Sprite, 874, "0-1", 1},
    {PreloadKind::Nothing, 0, "", 6},
    {PreloadKind::Sprite, 919, "0", 1},
    {PreloadKind::Nothing, 0, "", 19},
    {PreloadKind::Sprite, 963, "0", 1},
    {PreloadKind::Sprite, 965, "0-1", 1},
    {PreloadKind::Sprite, 967, "0", 1},
    {PreloadKind::Sprite, 973, "0-1", 1},
    {PreloadKind::Sprite, 975, "0-1", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Font, 980, "", 1},
    {PreloadKind::Font, 981, "", 1},
    {PreloadKind::Nothing, 0, "", 4},
    {PreloadKind::Sprite, 992, "0-25", 1},
    {PreloadKind::Sprite, 995, "0", 1},
    {PreloadKind::Sprite, 997, "0", 1},
    {PreloadKind::Sprite, 999, "0", 1},
    {PreloadKind::Nothing, 0, "", 9},
    {PreloadKind::Sprite, 1023, "0-7", 1},
    {PreloadKind::Sprite, 1025, "0-2", 1},
    {PreloadKind::Sprite, 1027, "0-2", 1},
    {PreloadKind::Sprite, 1029, "0", 1},
    {PreloadKind::Sprite, 1031, "0", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Sprite, 1039, "0-6", 1},
    {PreloadKind::Sprite, 1041, "0-1,6,8-12", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Sprite, 1045, "0", 1},
    {PreloadKind::Sprite, 1049, "0-1", 1},
    {PreloadKind::Sprite, 1051, "0-1", 1},
    {PreloadKind::Sprite, 1053, "0-1", 1},
    {PreloadKind::Sprite, 1055, "0-1", 1},
    {PreloadKind::Sprite, 1057, "0-1", 1},
    {PreloadKind::Sprite, 1059, "0-1", 1},
    {PreloadKind::Nothing, 0, "", 11},
    {PreloadKind::Sprite, 1085, "0-1", 1},
    {PreloadKind::Font, 1086, "", 1},
    {PreloadKind::Sprite, 1088, "1-2", 1},
    {PreloadKind::Sprite, 1090, "0", 1},
    {PreloadKind::Sprite, 1092, "0-51", 1},
    {PreloadKind::Nothing, 0, "", 1},
    {PreloadKind::Font, 1096, "", 1},
};

// Expands a run list into single numbers in the order written, without sorting or removing
// duplicates. "0-1,6,8-12" gives 0, 1, 6, 8, 9, 10, 11, 12, and an empty text gives an empty list.
// The text has to be well formed: an empty run, as in "1,,2", makes std::stoi throw, and since a
// leading dash is read as the separator, negative numbers cannot be written.
std::vector<int> parseRuns(const char* text) {
  std::vector<int> ids;
  std::string s(text);
  size_t pos = 0;
  // In "3-6,8-24" the first pass finds the comma at 3, reads the run "3-6" and moves pos to 4; the
  // second finds no comma, reads "8-24" and leaves the loop. That makes 4 + 17 = 21 numbers.
  while (pos < s.size()) {
    size_t comma = s.find(',', pos);
    // The second argument of substr is a length, not an end position, hence the subtraction of
    // pos.
    std::string run = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    size_t dash = run.find('-');
    // For a single number dash is npos, and substr(0, npos) is then the whole run.
    int first = std::stoi(run.substr(0, dash));
    // A single number is a run that ends where it starts, so "6" adds just 6. The npos test must
    // come first, because npos + 1 wraps to 0.
    int last = dash == std::string::npos ? first : std::stoi(run.substr(dash + 1));
    // Both ends are included. A run written backwards, such as "6-3", adds nothing and raises no
    // error.
    for (int a = first; a <= last; ++a) ids.push_back(a);
    // This has to leave before pos is moved: npos + 1 is 0, so the loop would otherwise start
    // again at the beginning of the text and never end.
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return ids;
}

// Writes out the rows as single steps, a row with count n giving n equal steps that differ only in
// progress. A malformed run list or a wrong total ends in an exception; since steps() builds its
// static from this call, that static then stays unset and the next call to steps() tries again.
std::vector<PreloadStep> buildSteps() {
  std::vector<PreloadStep> steps;
  // Room for the expected total up front, so the vector does not reallocate while it fills; the
  // check after the loops, not this line, enforces the number.
  steps.reserve(MyAssetsTable::STEP_COUNT);
  for (const Row& row : ROWS) {
    for (int n = 0; n < row.count; ++n) {
      PreloadStep step;
      step.kind = row.kind;
      // Steps that load nothing carry id 0 whatever their row says, so no consumer can take them
      // for a resource.
      step.resourceID = row.kind == PreloadKind::Nothing ? 0 : row.id;
      // Only sprites have numbered images to parse; for the other kinds the list stays empty and
      // files() does not look at it.
      if (row.kind == PreloadKind::Sprite) step.animations = parseRuns(row.animations);
      // The size before push_back is the index of this step, so the first one gets progressAt(0) =
      // 15. Moving this below push_back would shift every report by one step.
      step.progress = MyAssetsTable::progressAt(static_cast<int>(steps.size()));
      steps.push_back(std::move(step));
    }
  }
  // Progress values are tied to positions, so a list of another length is refused instead of
  // reporting shifted values. After a deliberate change to the rows, STEP_COUNT and the number in
  // the message have to follow.
  if (steps.size() != static_cast<size_t>(MyAssetsTable::STEP_COUNT))
    throw std::logic_error("MyAssetsTable: the preload list does not have 433 steps");
  return steps;
}

}  // namespace

// Derives the files of a step from its kind and id, in a fixed order. The preload relies on that
// order: it calls this once to queue the images and again to take them back one by one without
// naming them, so two calls on the same step must list the same files alike. The key leaves out
// the kind, so sprite 402 with animation 0 and background 402 would both be "402-0.png"; ids
// therefore must not be shared between kinds.
std::vector<PreloadFile> PreloadStep::files() const {
  std::vector<PreloadFile> out;
  const std::string id = std::to_string(resourceID);
  switch (kind) {
    case PreloadKind::Sprite:
      // One image for each animation: sprite 3 with animation 1 has the key "3-1.png" and the file
      // part "/sprite-3-1.png". A sprite without animations would yield no files.
      for (int a : animations) {
        const std::string name = id + "-" + std::to_string(a) + ".png";
        out.push_back({name, "/sprite-" + name, false});
      }
      break;
    case PreloadKind::Font:
      // A font is a pair, a text description and its image, under keys that differ only in the
      // extension: "42.fnt" and "42.png" for font 42. The flag at the end is isText, which decides
      // whether the preload reads the file as text or sends it through the image queue.
      out.push_back({id + ".fnt", "/font-" + id + ".fnt", true});
      out.push_back({id + ".png", "/font-" + id + ".png", false});
      break;
    case PreloadKind::Tileset:
      out.push_back({id + ".png", "/tileset-" + id + ".png", false});
      break;
    case PreloadKind::Background:
      // The "-0" is fixed, so a background has exactly one image here: "402-0.png" from
      // "/background-402-0.png".
      out.push_back({id + "-0.png", "/background-" + id + "-0.png", false});
      break;
    // The step still exists and still reports progress; it merely has no files to load.
    case PreloadKind::Nothing:
      break;
  }
  return out;
}

// The file part brings its own leading slash, so the folder is passed without a trailing one: "2x"
// and "/font-42.fnt" give "assets/graphics/2x/font-42.fnt".
std::string PreloadStep::path(const std::string& imageFolder, const PreloadFile& file) {
  return "assets/graphics/" + imageFolder + file.filePart;
}

// The list is built on the first call, and C++ makes that initialisation happen once even when
// several threads arrive together. The reference stays valid until the program's statics are
// destroyed, so callers can hold on to it.
const std::vector<PreloadStep>& MyAssetsTable::steps() {
  static const std::vector<PreloadStep> all = buildSteps();
  return all;
}

// Step 0 gives 15, the base of this phase. The product is formed before the integer division;
// dividing first would give 0 for every step below the divisor and hold the bar at 15. The result
// is rounded down, so neighbouring steps can report the same value. The step is not range checked.
int MyAssetsTable::progressAt(int step) { return 15 + (50 * step) / PROGRESS_DIVISOR; }

// Collects the ids in table order by scanning the steps, into a new vector on each call. For
// Tileset the result is just 43; for Nothing it is a row of zeros, one for each empty step rather
// than one for each row.
std::vector<int> MyAssetsTable::idsOf(PreloadKind kind) {
  std::vector<int> ids;
  for (const PreloadStep& s : steps())
    if (s.kind == kind) ids.push_back(s.resourceID);
  return ids;
}

// Looks the sprite up in a map made from the steps on the first call, so later calls do not scan
// the table. An id that is not a sprite of the table, such as font 42, gets an empty list instead
// of an error. The reference points into static storage and stays valid after the call.
const std::vector<int>& MyAssetsTable::animationsOf(int spriteID) {
  // The lambda runs once and its result initialises the static, so the map is complete before the
  // first lookup. If a sprite had two steps, the assignment would keep the animations of the later
  // one only.
  static const std::map<int, std::vector<int>> bySprite = [] {
    std::map<int, std::vector<int>> m;
    for (const PreloadStep& s : steps())
      if (s.kind == PreloadKind::Sprite) m[s.resourceID] = s.animations;
    return m;
  }();
  // A lasting empty vector is needed because the function returns a reference; a temporary would
  // be gone when the caller reads it.
  static const std::vector<int> none;
  auto it = bySprite.find(spriteID);
  return it == bySprite.end() ? none : it->second;
}

// Counts files, not steps, by building each step's list and taking its size, so it agrees with
// what files() yields. Sprite 36 adds 21, font 42 adds 2, tileset 43 adds 1 and an empty step adds
// 0. The sum is worked out anew on each call.
int MyAssetsTable::fileCount() {
  int n = 0;
  for (const PreloadStep& s : steps()) n += static_cast<int>(s.files().size());
  return n;
}

}  // namespace scripts
