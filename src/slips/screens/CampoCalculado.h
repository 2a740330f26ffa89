#pragma once

class QLabel;

// A figure the screen works out and shows, never typed: a sunken, right-aligned label.
QLabel* CampoCalculado();
