#pragma once

#include "BaseDePrueba.h"

#include <QObject>
#include <memory>

// The frame of a screen test: the program's conventions and the clock fixed on
// 13/12/2026 10:00 for the whole run; for each test a fresh taxpayer database whose
// message recorder also takes the controls' messages, prepared further by the test class,
// and modal windows opening as usual.
class PruebaPantalla : public QObject {
    Q_OBJECT
  protected:
    std::unique_ptr<BaseDePrueba> p_;
    // What a test class adds to each fresh database.
    virtual void prepararBase() {}

  private slots:
    void initTestCase();
    void init();
    void cleanup();
};
