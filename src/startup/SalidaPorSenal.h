#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT (Ctrl+C) and SIGTERM end the run as "Salir" does, so the files are left scrambled
// and the lock released. The handler only writes a byte to a pipe; the event loop turns it
// into salir(). One instance at a time; its end gives the signals back their default.
class SalidaPorSenal : public QObject {
    Q_OBJECT
  public:
    explicit SalidaPorSenal(QObject* padre = nullptr);
    ~SalidaPorSenal() override;

    // A signal has arrived, also before anyone listened to salir().
    bool pedida() const { return pedida_; }

  signals:
    void salir();

  private:
    void leer();

    QSocketNotifier* aviso_ = nullptr;
    bool pedida_ = false;
};
