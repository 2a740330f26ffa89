#pragma once

#include "base/registros/ReglasRegistro.h"
#include "base/valores/Money.h"

#include <QDate>
#include <QSet>

// What tells one certificate from another: its number, date, agent and kind.
struct ClaveComprobante {
    QString numero;
    QDate fecha;
    QString agente;  // the agent's CUIT, digits only
    long tipo = 0;

    bool operator==(const ClaveComprobante& otra) const;
};
size_t qHash(const ClaveComprobante& clave, size_t semilla = 0);

// The withholdings and perceptions the taxpayer suffered in the declaration of the context,
// one row per agent's certificate; their total is deducted from the declaration's levy.
// The same rules check a certificate typed on the screen and each line of an imported file.
class ReglasRetenciones : public ReglasRegistro {
  public:
    // Kinds of certificate, the values of Tipo.
    static constexpr long kRetencion = 2;
    static constexpr long kPercepcion = 1;
    static constexpr int kLargoDenominacion = 40;
    static constexpr int kLargoConstancia = 20;
    // The largest amount the amount field takes: what the submission record holds.
    static constexpr Money kImporteMaximo = Money::maximo();

    using ReglasRegistro::ReglasRegistro;

    DescripcionTabla descripcion() const override;
    // A withholding, with the agent of the last certificate added while the screen is open.
    Fila porDefecto() const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    // Every check of the certificate's own values, in the screen's order, up to the one
    // that compares it with the certificates already kept.
    Validacion validarDatos(const Fila& fila) const;
    // Another certificate of the context has the same number, date, agent and kind.
    bool repetido(const Fila& fila, std::optional<long> codigo) const;
    // The certificates of the context, read at once.
    QSet<ClaveComprobante> claves() const;
    static ClaveComprobante clave(const Fila& fila);
    static QString mensajeRepetido();

    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
    bool bloqueada() const override;
    // A certificate added leaves its agent as the default of the next one.
    void filaGuardada(const Fila& fila, bool nueva) override;
    // A total that changed while the screen was open changes the declaration's settlement.
    void alSalir() override;

    // Withholdings and perceptions together.
    Money total() const;
    // The total shown on opening, against which Salir tells whether it changed.
    void recordarTotalAlAbrir(Money total);
    // The total, as shown with two decimals, differs from the one shown on opening.
    bool liquidacionDesactualizada() const;

    // The agent's name as its entry leaves it: letters in upper case, double quotes as blanks.
    static QString denominacion(const QString& texto);

  private:
    QString cuitAgente_;
    QString denominacionAgente_;
    Money totalAlAbrir_;
};
