#include "frmDatosEmp.h"

#include "Ayuda.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

frmDatosEmp::frmDatosEmp(QWidget* padre) : QWidget(padre) {
    setWindowTitle(QStringLiteral("Datos y Liquidaciones"));
    Ayuda::fijarContexto(this, 4);
    arbol_ = new QTreeWidget(this);
    arbol_->setObjectName(QStringLiteral("arbol"));
    arbol_->header()->hide();
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->addWidget(arbol_);
}
