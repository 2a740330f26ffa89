#pragma once

// A program that never shows a window (the batch tool, the benchmarks) draws on the
// offscreen platform, unless the user chose one: call it before the application object.
void UsarPlataformaSinVentanas();
