#pragma once

#include "submission/GeneradorRegistros.h"
#include "submission/VentanaProgreso.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <functional>

// A submission's records as a test gives them: registered as two types, written in order.
class GeneradorPrueba : public GeneradorRegistros {
  public:
    QStringList registros;
    int tipoForm = 2;
    bool resultado = true;
    // Runs after each record is written (index from 0), to disturb the writing.
    std::function<void(int)> despuesDe;

    bool GenerarDiskette(SalidaRegistros& salida) override {
        salida.AgregarReg(QStringLiteral("01"), 10, 1, 1);
        salida.AgregarReg(QStringLiteral("02"), 12, 0, -1);
        salida.Mensaje_Barra_Tope(int(registros.size()), QStringLiteral("Registros"));
        for (int i = 0; i < registros.size(); ++i) {
            salida.Escribir(registros[i]);
            salida.Mensaje_Barra_Value(i + 1);
            if (despuesDe) {
                despuesDe(i);
            }
        }
        return resultado;
    }
    int TipoForm() const override { return tipoForm; }
    QString NombreFormulario() const override { return QStringLiteral("F6052"); }
    QString NroMagico() const override { return QStringLiteral("123456"); }

    // A valid file of n records of type 02 after the 01.
    static QStringList validos(int n) {
        QStringList r{QStringLiteral("01CABECERA")};
        for (int i = 0; i < n; ++i) {
            r << QStringLiteral("02REG%1").arg(i, 7, 10, QLatin1Char('0'));
        }
        return r;
    }
};

// The progress window without a window: runs the work at once and keeps the bar's values.
class VentanaPrueba : public VentanaProgreso {
  public:
    int tope = -1;
    QList<int> valores;
    // Runs once the records are written, before the window closes.
    std::function<void()> alTerminar;

    bool Ejecutar(const std::function<bool()>& trabajo) override {
        const bool r = trabajo();
        if (alTerminar) {
            alTerminar();
        }
        return r;
    }
    void Tope(int t, const QString&) override { tope = t; }
    void Valor(int v) override { valores << v; }
};

inline QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A new key pair of the sealing tool, as the tax office would make it.
inline bool generarClaves(const QString& publica, const QString& secreta) {
    QProcess p;
    p.start(QStringLiteral(VORT_LUDRO), {QStringLiteral("/G"), publica, secreta});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
