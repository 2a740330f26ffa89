#pragma once

#include <QString>
#include <QVector>

class BaseDatos;
class ClsSistema;

// One slot of the address-entry control: which column it edits and how.
struct CampoDomicilio {
    int slot = 0;
    QString columna;  // empty for an unused slot
    int tipoDato = 0;
    int largo = 0;
    bool visible = false;
    bool requerido = false;
    QString titulo;
    QString porDefecto;
    QString consultaLista;
    bool habilitado = true;
};

// Everything the address-entry control needs to edit the addresses of one owner.
struct ConfiguracionDomicilio {
    BaseDatos* base = nullptr;
    ClsSistema* sistema = nullptr;
    long codDJ = 0;
    QString cuit;
    long codReferencia = 0;
    long tipoDueño = 0;  // 1 and 2 the taxpayer, 3 signatory, 4 premises, 5 partner
    long codDomicilio = 0;
    QString tabla;
    QString tituloError;
    QString tituloAcepta;
    QString tituloInformacion;
    QString provinciaPorDefecto;
    QVector<CampoDomicilio> campos;  // slots 1 to 21, in order
};

// The slots of the address-entry control for the municipality's addresses of one owner in
// the context.
ConfiguracionDomicilio ConfiguracionDomicilioVelmora(ClsSistema& sistema, long CodReferencia,
                                                     long tipoDueño, long CodDomicilio,
                                                     const QString& ValorFijoFiscal,
                                                     bool FiscalVisible);
