/*
 * Accumulates formatted records as newline-terminated lines in one buffer and passes them with
 * their count to the writer's EscribirBloque whenever the buffer reaches 1 MiB, when progress is
 * reported, or when vaciar is called. Layout registration and the progress limit go straight to
 * the writer.
 */
#include "submission/BloqueRegistros.h"

#include "submission/FormatoRegistro.h"
#include "submission/GeneradorRegistros.h"

namespace {
// Large enough that a write call is rare, small enough to be no burden on memory.
constexpr qsizetype kBloque = 1 << 20;
}  // namespace

BloqueRegistros::BloqueRegistros(SalidaRegistros& salida) : salida_(salida) {
    // Reserved slightly above the block size so the record that crosses the limit can usually be
    // appended without reallocating.
    bytes_.reserve(kBloque + 1024);
}

void BloqueRegistros::registrar(DisenosRegistro::Id id) {
    const DisenoRegistro& d = DisenosRegistro::diseno(id);
    salida_.AgregarReg(d.tipo, d.longitud, d.cantMinima, d.cantMaxima);
}

void BloqueRegistros::escribir(const FormatoRegistro& formato, const QVariant* valores) {
    formato.agregar(valores, bytes_);
    agregado();
}

void BloqueRegistros::escribir(DisenosRegistro::Id id, const ValoresRegistro& valores) {
    FormatoRegistro::agregar(DisenosRegistro::diseno(id), valores, bytes_);
    agregado();
}

void BloqueRegistros::agregado() {
    bytes_.append('\n');
    ++cantidad_;
    if (bytes_.size() >= kBloque) {
        vaciar();
    }
}

void BloqueRegistros::tope(int tope, const QString& texto) {
    salida_.Mensaje_Barra_Tope(tope, texto);
}

void BloqueRegistros::avance(int valor) {
    // Pending records are handed over first, so the bar never runs ahead of what the writer has
    // received.
    vaciar();
    salida_.Mensaje_Barra_Value(valor);
}

void BloqueRegistros::vaciar() {
    // An empty buffer makes no write call, so repeated vaciar or avance calls are harmless.
    if (cantidad_ == 0) {
        return;
    }
    salida_.EscribirBloque(bytes_, cantidad_);
    bytes_.resize(0);
    cantidad_ = 0;
}
