/*
 * Ties one address control to the row of a record list, following the list's calls from showing
 * through editing to saving or cancelling.
 */
#include "taxpayer/screens/EnlaceDomicilio.h"

#include "taxpayer/Domicilios.h"
#include "taxpayer/screens/ucnDom.h"

EnlaceDomicilio::EnlaceDomicilio(ucnDom& control, QString campo)
    : control_(control), campo_(std::move(campo)) {
    // Any click on the control counts as touching the address, which is what cancelar tests.
    QObject::connect(&control_, &ucnDom::Click, &control_, [this] { tocado_ = true; });
}

void EnlaceDomicilio::guardarResumen(QString columna, QVector<int> casillas, int largo) {
    columnaResumen_ = std::move(columna);
    casillasResumen_ = std::move(casillas);
    largoResumen_ = largo;
}

void EnlaceDomicilio::mostrar(std::optional<long> codigo) {
    control_.Set_Referencia(codigo.value_or(0));
    control_.Refrescar();
}

void EnlaceDomicilio::editar(bool nuevo) {
    if (nuevo) {
        control_.Set_Referencia(Domicilios::kReferenciaNueva);
        control_.Refrescar();
    }
    control_.Inicio = true;
    tocado_ = false;
}

void EnlaceDomicilio::completar(Fila& fila) const {
    // Without an address the field still goes in, as an empty text, so the validation always sees
    // it.
    fila.insert(campo_, control_.HayDomicilio() ? control_.DarDomicilios() : QString());
    if (!columnaResumen_.isEmpty()) {
        fila.insert(columnaResumen_,
                    control_.DarDomicilios3(casillasResumen_).trimmed().left(largoResumen_));
    }
}

void EnlaceDomicilio::guardar(long codigo, bool nuevo) {
    if (nuevo) {
        // A new row's address is moved from its waiting reference to the row's real code before
        // the copy is committed.
        control_.Nuevo_Update(codigo);
    }
    control_.CommitearCopia();
}

void EnlaceDomicilio::cancelar() {
    if (tocado_) {
        control_.ResetearCopia();
    }
    tocado_ = false;
}
