#include "startup/screens/frmDatosEmp.h"

#include "controls/screens/Ayuda.h"
#include "controls/screens/ZERTTree.h"

#include <QVBoxLayout>

frmDatosEmp::frmDatosEmp(QWidget* padre) : QWidget(padre) {
    setWindowTitle(QStringLiteral("Datos y Liquidaciones"));
    Ayuda::fijarContexto(this, 4);
    arbol_ = new ZERTTree(this);
    arbol_->setObjectName(QStringLiteral("arbol"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->addWidget(arbol_);
}
