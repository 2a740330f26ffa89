#pragma once

#include <QtGlobal>

// The routine the verification code rests on: four writable, zero-terminated texts in, a
// 16-bit integer out. It reads each text up to its terminator and leaves the texts as they
// are; callers copy the texts back after each call all the same, so that a routine that
// rewrites them could take its place. The scheme is described in docs/codigo-verificacion.md.
qint16 RutinaVerificacion(char* texto1, char* texto2, char* texto3, char* texto4);
