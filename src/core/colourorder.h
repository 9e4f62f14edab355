#pragma once

// The order in which a strip takes the red, green and blue values of each pixel.
enum class ColourOrder { RGB, RBG, GRB, GBR, BRG, BGR };
