#pragma once

#include "printing/Expresiones.h"

#include <QMap>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// A report template as read from its file: the page, the fonts, the formulas the program
// may pass, where the rows come from, and the bands. Lengths are millimetres; positions of
// elements are relative to their band's top left corner inside the margins.

struct FuentePlantilla {
    QString familia;
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
};

enum class Alineacion { Izquierda, Centro, Derecha };
enum class EstiloLinea { Continua, Guiones, Puntos };

struct ElementoPlantilla {
    enum class Tipo { Texto, Linea, Caja, Barras };
    Tipo tipo = Tipo::Texto;
    QRectF caja;
    TextoCompuesto contenido;  // the text, or the bar code's digits
    QString fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool ajustar = false;  // a text that wraps onto several lines
    double grosor = 0.2;   // lines and frames
    EstiloLinea estilo = EstiloLinea::Continua;
    int relleno = 0;       // frames: per cent of black
    double modulo = 0.33;  // bar codes: the narrow bar's width
    Condicion cuando;
    int linea = 0;  // in the template file, for messages
};

struct BandaPlantilla {
    enum class Tipo {
        EncabezadoInforme,
        EncabezadoPagina,
        EncabezadoGrupo,
        Detalle,
        PieGrupo,
        PieInforme,
        PiePagina
    };
    Tipo tipo = Tipo::Detalle;
    double alto = 0;
    Condicion cuando;
    bool abajo = false;  // report footer held at the bottom of the last page
    QVector<ElementoPlantilla> elementos;
    int linea = 0;
};

struct OrdenColumna {
    QString columna;
    bool descendente = false;
};

struct Plantilla {
    QString archivo;  // the file's name, for messages
    QPageSize tamano = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QMarginsF margenes = QMarginsF(10, 10, 10, 10);
    QMap<QString, FuentePlantilla> fuentes;
    QString fuentePorDefecto;
    QStringList formulas;  // as declared
    // Rows: none when the table is empty.
    QString tabla;
    QString archivoDatos;  // the data file the template was made against
    QVector<OrdenColumna> orden;
    QString grupo;  // the column whose change starts a group
    int lineaDatos = 0;
    QVector<BandaPlantilla> bandas;

    bool declaraFormula(const QString& nombre) const;
    // The page in millimetres, turned as the orientation says.
    QSizeF tamanoPagina() const;
    QRectF cuerpo() const;  // the page inside the margins
};

// Reads a template file's text. Throws ErrorImpresion 20507 naming the line for anything it
// cannot read.
Plantilla LeerPlantilla(const QString& texto, const QString& archivo);
// Reads the file: 20504 when it does not exist, 20507 when it cannot be read.
Plantilla CargarPlantilla(const QString& ruta);
