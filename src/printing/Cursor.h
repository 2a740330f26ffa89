#pragma once

// Puts back the ordinary mouse pointer, however many times the hourglass was asked for. Does
// nothing in a program without windows.
void RestaurarCursor();
