// The GL set-up and picture comparison of the display tests, built into this program too.
#include "../display/PictureHarness.cpp"
