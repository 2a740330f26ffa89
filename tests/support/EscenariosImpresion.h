#pragma once

#include <QString>
#include <QStringList>

class BaseDatos;
class BaseDePrueba;
class ClsPrint;

// The nine printed documents filled from one fixed scenario, as the screens that print them
// fill them: the rows of their table and the values of their formulas. The taxpayer is the
// test database's; its declaration of March 2010 (CodDJ 1) becomes the context. The settlement
// documents and the slips' fields are the program's own, from a settled declaration.
namespace EscenariosImpresion {

// A premises of a declaration to settle, with one activity (471300) at 3 per mille: income
// 200000 gives a general levy of 600. Under the tourism levy (sela) it is in zone 1 with the
// lodging scope: 2.5 per mille, minimum 120, less the payments on account.
struct LocalLiquidable {
    long codigo = 0;
    QString cuenta = QString();   // nine digits
    QString ingreso = QString();  // '.' as decimal mark
    bool pagaMinimo = true;
    bool sela = false;
    QString pagosACuenta = QString();
    QString descripcion = QString();  // "Local " and the code when empty
};
void AgregarLocal(BaseDePrueba& base, long codDJ, const LocalLiquidable& local);

// The templates' names as the program asks for them ("\F_VORT.rpt").
QStringList Plantillas();
QString Titulo(const QString& plantilla);
// The file name of the template ("F_VORT.rpt"), usable as a file name of its own.
QString Nombre(const QString& plantilla);

// Fills the document's rows and starts its job on print, reading the templates from
// carpetaPrograma (or its "reports" folder), with the formulas the document receives.
void Preparar(BaseDePrueba& base, ClsPrint& print, const QString& plantilla,
              const QString& carpetaPrograma, int destino);

// The digits of the bank bar code the document prepared on base carries; empty for the
// working papers.
QString DigitosBarras(BaseDePrueba& base, const QString& plantilla);

// Texts the document prepared on base must show.
QStringList TextosEsperados(BaseDePrueba& base, const QString& plantilla);

// The text of a PDF file as a reader extracts it (pdftotext -layout), runs of blanks as one.
QString TextoPdf(const QString& pdf);
// The interleaved two-of-five bar codes read from the PDF's first page rasterised at 300 dpi
// (pdftoppm, zbarimg), one per line; what went wrong when a tool is missing.
QString BarrasPdf(const QString& pdf);

// n activity rows of the determination working paper of one premises, in one transaction.
void FilasDeterminacion(BaseDatos& base, const QString& cuit, long codDJ, int n);

}  // namespace EscenariosImpresion
