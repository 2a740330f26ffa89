/*
 * Starts the GUI: conventions installed once the application exists, then an empty titled main
 * window until exit.
 */
#include "Convenciones.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Convenciones::instalar();
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("VoRT / Contribución SELA"));
    ventana.show();
    return app.exec();
}
