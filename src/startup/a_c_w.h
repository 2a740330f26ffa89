#pragma once

#include <QLocale>

// Checks that the number and date conventions in force are those the program was built
// for: ',' decimal mark, '.' grouping mark, dates "DD/MM/YYYY".
class a_c_w {
  public:
    // 1500.33 written with grouping and two decimals must read "1.500,33".
    static bool ChkNumerosValidos(const QLocale& local = QLocale());
    // "10/12/90" read as a date and shown again must be ten characters with '/', month 12.
    static bool ChkFechaValida();
};
