#pragma once
// Base of the tests that drive the program's windows: the application prepared as the
// program prepares it (its accessibility interfaces and input rules included), every
// message box answered in advance, and for every test a fresh database in a folder of its
// own, with the program's state as a start leaves it. A test class derives from it, names
// the rows its database starts with, and adds what its tests start from in preparaCaso.
#include <QObject>
#include <QString>
#include <QTemporaryDir>

namespace prueba {

class PruebaVentanas : public QObject {
    Q_OBJECT
protected:
    // `filas`: what each test's database holds besides the schema and the code lists.
    explicit PruebaVentanas(QString filas = {});
    // What the tests of the derived class start from besides; runs at the end of init.
    virtual void preparaCaso() {}

    QTemporaryDir dir_;   // the test's folder: its database, and whatever the test writes

private slots:
    void initTestCase();
    void init();
    // Closes the database, gives the clock back and empties the folder.
    void cleanup();

private:
    QString filas_;
};

} // namespace prueba
