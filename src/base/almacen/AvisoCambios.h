#pragma once

#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

// What a change that stands touched: the tables written, or everything (the data file was
// replaced, or its reference tables were).
struct Cambios {
    QSet<QString> tablas;  // lower case
    bool todo = false;

    bool toca(const QString& tabla) const { return todo || tablas.contains(tabla.toLower()); }
};
Q_DECLARE_METATYPE(Cambios)

// Told by a database each time changes stand: when its outermost transaction is confirmed,
// or a statement outside any transaction has run. What shows the data (the navigation tree,
// open lists) follows it instead of each screen refreshing it by hand.
class AvisoCambios : public QObject {
    Q_OBJECT
  signals:
    void cambiaron(const Cambios& cambios);
};
