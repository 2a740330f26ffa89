#pragma once

#include "taxpayer/ConfiguracionDomicilio.h"

#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QVector>

// The addresses of one owner (the rows of the address table for a CUIT, context, owner kind
// and owner code), their checks and storing, and the backup that lets an owner screen undo
// the address edits made while it edits the owner.
namespace Domicilios {

// Slots with a fixed role in the dialog.
constexpr int kSlotTipo = 1;
constexpr int kSlotCalle = 2;
constexpr int kSlotNumero = 3;
constexpr int kSlotSinNumero = 4;
constexpr int kSlotPiso = 8;
constexpr int kSlotLocalidad = 12;
constexpr int kSlotCodPostal = 13;
constexpr int kSlotProvincia = 14;
constexpr int kSlotDueño = 17;
constexpr int kSlotReferencia = 18;
constexpr int kSlotDomicilio = 19;
constexpr int kUltimoSlot = 21;
// Data kinds of a slot.
constexpr int kDatoLista = 1;
constexpr int kDatoTexto = 2;
constexpr int kDatoDigitos = 3;
constexpr int kDatoTipo = 4;
// Owner code of the addresses of an owner not stored yet.
constexpr long kReferenciaNueva = -2;

const CampoDomicilio* campo(const ConfiguracionDomicilio& c, int slot);
// The casillas that are a text box with its label: 2 to 21 except 4, 14, 17, 18 and 19.
bool esSlotTexto(int slot);

// The owner's addresses, in the table's order.
QVector<QSqlRecord> leer(const ConfiguracionDomicilio& c);
// One line per address: street, number, ", " and town; lines joined by CR LF.
QString DarDomicilios(const ConfiguracionDomicilio& c);
// One line per address with the values of the given casillas, each followed by a blank.
QString DarDomicilios3(const ConfiguracionDomicilio& c, const QVector<int>& casillas);

// Copies every address of the owner kind in the context under CodDJ −(owner kind); a
// backup left over by an interrupted edit is replaced.
void CrearCopia(const ConfiguracionDomicilio& c);
// Puts back the owner kind's addresses of the context as the backup holds them.
void ResetearCopia(const ConfiguracionDomicilio& c);
// Drops the backup.
void CommitearCopia(const ConfiguracionDomicilio& c);
// Gives the addresses entered for a new owner (owner code −2) the owner's code.
void Nuevo_Update(const ConfiguracionDomicilio& c, long CodReferencia);

// What the dialog holds for one address.
struct DatosDomicilio {
    long codDomicilio = 0;  // 0: a new address
    bool fiscal = false;
    bool sinNumero = false;
    QString provincia;          // code, empty when none is selected
    QMap<int, QString> textos;  // by slot
};

struct Problema {
    QString mensaje;  // empty: valid
    int slot = 0;     // the slot whose control takes the focus
};
// Checks in the dialog's order and stops at the first problem.
Problema Validar(const ConfiguracionDomicilio& c, const DatosDomicilio& d);
// Stores the address (adding it with a new code when it is new); gives its code.
long Guardar(const ConfiguracionDomicilio& c, const DatosDomicilio& d);
// The address as stored, for the dialog.
DatosDomicilio Cargar(const ConfiguracionDomicilio& c, const QSqlRecord& fila);
// A new address: every text slot with its default, the default province, the fixed type.
DatosDomicilio PorDefecto(const ConfiguracionDomicilio& c);

}  // namespace Domicilios
