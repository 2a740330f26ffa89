#pragma once

#include "Escenario.h"

#include <QObject>
#include <memory>

// The frame of a test on the demo taxpayer's screens: the program's conventions and the clock
// fixed on 20/05/2024 9:30 for the whole run; for each test a fresh scenario with March as the
// context, whose message recorder also takes the controls' messages, and modal windows
// opening as usual.
class PruebaEscenario : public QObject {
    Q_OBJECT
  protected:
    std::unique_ptr<Escenario> e_;

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
};
