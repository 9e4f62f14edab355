#pragma once

// The order in which a strip takes a pixel's red, green and blue channels. Stored by number in
// the patch file: append new orders, never renumber.
enum class ColourOrder { RGB, RBG, GRB, GBR, BRG, BGR };

constexpr int COLOUR_ORDER_COUNT = 6;
