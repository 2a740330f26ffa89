#pragma once

#include "base/registros/ReglasRegistro.h"
#include "base/valores/Money.h"
#include "determination/LocalesDeclaracion.h"
#include "printing/PapelTrabajo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

class ClsSistema;
struct Gravamen;

// A code of a reference table and its number (a rate, a percentage), as a combo offers it.
struct Porcentaje {
    QString codigo;
    double valor = 0;
};
// The codes of a reference table valid in the declared period with their number in the
// column, by that number.
QVector<Porcentaje> Porcentajes(const ClsSistema& sistema, const QString& tabla,
                                const QString& columna);

// What a screen that works one premises of the declaration at a time does without any
// window, as ReglasRegistro is for record lists: the premises it offers, the rows to show,
// one input changed by name with everything worked out again, which inputs may be typed,
// the checks in the screen's order, the edit begun, stored in one transaction or discarded,
// the working paper, the rule for leaving and the declaration lock of its levy.
class EdicionPorLocal {
  public:
    // The first problem found: message and field (the control's name), and the row it
    // concerns (0-based; -1 the premises).
    struct Problema {
        Validacion validacion;
        int fila = -1;
    };

    EdicionPorLocal(ClsSistema& sistema, const Gravamen& gravamen);
    virtual ~EdicionPorLocal();
    EdicionPorLocal(const EdicionPorLocal&) = delete;
    EdicionPorLocal& operator=(const EdicionPorLocal&) = delete;

    const Gravamen& gravamen() const { return gravamen_; }

    // Reference tables valid in the declared period; once, before any premises.
    virtual void Preparar() {}

    // The premises offered, and the text each shows: every premises of the declaration for
    // the general levy, those registered for it (with their zone) for the tourism levy.
    virtual QVector<LocalDeclaracion> Locales() const;
    virtual QString TextoLocal(const LocalDeclaracion& local) const;

    // Loads the premises as stored and works it out; true when it has rows. Ends any edit.
    bool Cargar(const LocalDeclaracion& local);
    const LocalDeclaracion& Local() const { return local_; }
    virtual int Filas() const = 0;
    // The texts of a row in the grid's columns.
    virtual QStringList TextosFila(int fila) const = 0;

    // Changes the input named `entrada` of row `fila` (-1: of the premises) and works
    // everything out again. True when the rows changed, false when only the totals did.
    virtual bool Cambiar(int fila, const QString& entrada, const QVariant& valor) = 0;
    // Whether the input may be typed now.
    virtual bool Habilitada(int fila, const QString& entrada) = 0;
    virtual Problema Validar() = 0;

    bool Editando() const { return editando_; }
    // Begins the edit of the loaded premises.
    void Comenzar();
    // Stores the edit in one transaction; the edit ends once the outermost one confirms.
    void Guardar();
    // Drops the edit; loading the premises again shows it as stored.
    void Descartar();

    // The question whose answer chooses the detailed working paper; empty when there is one
    // paper only.
    virtual QString PreguntaDetalle() const { return QString(); }
    // The working paper of the loaded premises, its rows written into the report table.
    virtual PapelTrabajo Papel(bool detalle, const QString& LocalDescripcion) = 0;
    // Why the screen may not close yet; valid when it may.
    virtual Validacion Salida() { return {}; }
    // True, after saying why, when the declaration has later payments of the levy.
    bool Bloqueada() const;

    // The grid's texts: "###,###,##0" of an activity code, "###,###,###,###,##0.0000" of a
    // rate, "###,###,###,###,##0.00" of an amount (empty for an amount left empty).
    static QString codigoAgrupado(const QString& CodActividad);
    static QString alicuotaGrilla(double valor);
    static QString importe(const std::optional<Money>& valor);

  protected:
    virtual bool cargar(const LocalDeclaracion& local) = 0;
    virtual void comenzar() {}
    // Writes the edit inside the transaction Guardar opened.
    virtual void guardar() = 0;
    // The edit stored, once the outermost transaction has confirmed.
    virtual void guardado() {}
    virtual void descartar() {}

    ClsSistema& sistema_;

  private:
    const Gravamen& gravamen_;
    LocalDeclaracion local_;
    bool editando_ = false;
    std::shared_ptr<char> vivo_ = std::make_shared<char>();
};
