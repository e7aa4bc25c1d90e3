// Whole-declaration validation: every rule failing and passing on one clean declaration,
// the limits rounded half to even, the payment rules skipped after a missing payment form,
// the listing and silent modes agreeing on the first failure (and the silent mode looking
// no further), the notices, the message file, and the printed list's rows and pages.
#include "formulario/logica/declaracion/declaracion.h"
#include "formulario/logica/validacion/listado_impreso.h"
#include "formulario/logica/validacion/valida_todo.h"
#include "common/estado_comun.h"
#include "plataforma/cp1252.h"
#include "tests/apoyo/base_prueba.h"

#include <QPdfWriter>
#include <QtTest>

using namespace formulario;
using namespace formulario::validacion;

namespace {

const QString kRuc = QStringLiteral("10012345670");        // a valid RUC
// It differs from kRuc only in the last digit, so a rule that rejects it has caught the check
// digit and not the length or the prefix.
const QString kRucMalo = QStringLiteral("10012345671");    // wrong check digit

// The location texts, as the form names its parts.
QString L(int n)
{
    // The list starts with an empty entry so that L(1) to L(16) count from one. Spacing, dots and
    // capitals differ from text to text on purpose: the rules test compares whole lines exactly,
    // so evening them out here would break rows.
    static const QStringList textos = {
        QString(),
        QStringLiteral(u"(dato ubicado en el rubro Identificación)"),
        QStringLiteral(u" (casilla ubicada en el rubro Determinación de la Renta imponible - Renta Imponible) "),
        QStringLiteral(u" (casilla ubicada en el rubro Determinación de la deuda) "),
        QStringLiteral(u" (casilla ubicada en el rubro Información complementaria - Datos Contri./Rep. Legal/Cónyuge) "),
        QStringLiteral(u" (casilla ubicada en el rubro Información Complementaria  - Datos Contri./Rep. Legal/Cónyuge)"),
        QStringLiteral(u" (dato ubicado en el rubro: Información complementaria - Otros ingresos) "),
        QStringLiteral(u" (casilla ubicada en el rubro: Información complementaria - Otros ingresos) "),
        QStringLiteral(u" (casilla ubicada en el rubro Información Complementaria  - Alquileres Pagados/Condóminos)"),
        QStringLiteral(u" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados...)"),
        QStringLiteral(u" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados..)"),
        QStringLiteral(u" (casilla ubicada en el rubro Información Complementaria  - Datos del Representante legal / Cónyuge)"),
        QStringLiteral(u" (casillas ubicadas en el rubro Determinación de la Renta imponible)"),
        QStringLiteral(u" (casillas ubicadas en el rubro Determinación de la renta imponible - Segunda categoría)"),
        QStringLiteral(u" (casillas ubicadas en el rubro Determinación de la renta imponible - Cuarta categoría)"),
        QStringLiteral(u" (casilla ubicada en el rubro Determinación de la renta imponible - Quinta categoría)"),
        QStringLiteral(u" (dato ubicado en el rubro Determinación de la Deuda)"),
    };
    // Valid indexes run from 0 to 16, and no range check is made here.
    return textos[n];
}

// Empty text gives an Opcion with no value, which is how a row such as "optInmueble=" leaves a
// question unanswered. Text that is not a number becomes 0.
Opcion opcion(const QString &v) { return v.isEmpty() ? Opcion() : Opcion(v.toInt()); }

// A declaration that passes every rule: rent answered "No", prepared by the taxpayer, no
// exempt or non-taxable income, personal; foreign income of 1000, nothing to pay, cash.
// `cambios` then changes it: "n=text" for a box, "name=value" for any other datum,
// "condominos=n", "extranjero=n" and "fideicomiso=n" for rows of the working lists.
void prepara(Declaracion &d, plataforma::BaseDatos &base, const QString &cambios)
{
    // The non-box data are gathered in this local copy and reach the declaration only through fija
    // at the end, while boxes and list rows are written as each change is read.
    DatosDeclaracion datos;
    datos.ruc = kRuc;
    datos.opciones.optInmueble = 2;
    datos.opciones.OptElabora = 1;
    datos.opciones.optExonera = 0;
    datos.opciones.optInafecta = 0;
    datos.opciones.optPor = 1;
    datos.pago.formapago = QStringLiteral("E");
    ModeloDeclaracion &m = d.casillas();
    // This object lives until the function returns, so every box write, the Calcular_Patrimonial
    // call and fija all run while it exists.
    ModeloDeclaracion::Carga carga(m);
    // Boxes 116 and 180 are what make the base declaration pass rules 49 and 12; rows that write
    // "116=" or "180=" blank them again to bring those failures out.
    m.escribir(116, QStringLiteral("1000"));
    m.escribir(180, QStringLiteral("0"));
    // Empty pieces are skipped, so an empty string means no change and a trailing ';' is harmless.
    // Changes apply from left to right and the last one on the same key wins. A value cannot
    // contain ';'.
    for (const QString &cambio : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString clave = cambio.section(QLatin1Char('='), 0, 0);
        // Everything after the first '=' is the value, further '=' signs included; "116="
        // therefore writes an empty text to the box instead of leaving it as it was.
        QString valor = cambio.section(QLatin1Char('='), 1);
        // The word RUC stands for the declarant's own number, which lets rows test the "same as
        // the declarant" rules without repeating the digits.
        if (valor == QStringLiteral("RUC"))
            valor = kRuc;
        bool esCasilla = false;
        // A key that reads as a whole number is a box; anything else is matched by name below, and
        // an unknown name stops the run so that a typing slip cannot pass as a test.
        const int n = clave.toInt(&esCasilla);
        auto &o = datos.opciones;
        if (esCasilla) m.escribir(n, valor);
        else if (clave == QStringLiteral("optInmueble")) o.optInmueble = opcion(valor);
        else if (clave == QStringLiteral("OptElabora")) o.OptElabora = opcion(valor);
        else if (clave == QStringLiteral("optExonera")) o.optExonera = opcion(valor);
        else if (clave == QStringLiteral("optInafecta")) o.optInafecta = opcion(valor);
        else if (clave == QStringLiteral("optCondomino")) o.optCondomino = opcion(valor);
        else if (clave == QStringLiteral("optPor")) o.optPor = opcion(valor);
        else if (clave == QStringLiteral("OptGeneral")) o.OptGeneral = opcion(valor);
        else if (clave == QStringLiteral("OptExtranjero")) o.OptExtranjero = opcion(valor);
        else if (clave == QStringLiteral("OptFideicomiso")) o.OptFideicomiso = opcion(valor);
        else if (clave == QStringLiteral("correo")) datos.correo = valor;
        else if (clave == QStringLiteral("profesion")) datos.profesion = valor;
        else if (clave == QStringLiteral("fecha")) datos.fechaNacimientoConyuge = valor;
        else if (clave == QStringLiteral("formapago")) datos.pago.formapago = valor;
        else if (clave == QStringLiteral("banco")) datos.pago.banco = valor;
        else if (clave == QStringLiteral("numcheque")) datos.pago.numcheque = valor;
        else if (clave == QStringLiteral("importe")) datos.pago.importe = valor;
        else if (clave == QStringLiteral("condominos")) {
            // Each co-owner gets a different document number: "condominos=2" inserts 40000000 and
            // 40000001.
            for (int i = 0; i < valor.toInt(); ++i)
                base.ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (1, ?)"), {QString::number(40000000 + i)});
        } else if (clave == QStringLiteral("extranjero")) {
            // One row is enough to satisfy rule 58, so a single one is inserted and the value
            // after '=' is not read.
            base.ejecutar(QStringLiteral("INSERT INTO TMP_F0915EXTRA (des_emp_ext, ind_pais, ind_cargo, ind_operacion) "
                                         "VALUES ('ACME', '1', '1', '1')"));
        } else if (clave == QStringLiteral("fideicomiso")) {
            // As with the foreign list, a single row is inserted whatever the value. Both parties
            // carry the declarant's own number with type 6, and rule 59 still passes.
            base.ejecutar(QStringLiteral("INSERT INTO TMP_F0863FIDEI (tip_doc_fiduciario, num_doc_fiduciario, "
                                         "tip_doc_fideicomitente, num_doc_fideicomitente, tip_patrimonio, "
                                         "tip_fideicomiso) VALUES (6, ?, 6, ?, 1, 1)"),
                          {kRuc, kRuc});
        } else
            qFatal("unknown change %s", qPrintable(clave));
    }
    // Called after the last change so that it works on the final box values.
    m.Calcular_Patrimonial();
    d.fija(datos);
}

// The result holds pointers into the database and the declaration, so both must outlive it. The
// fixed default date keeps the outcome independent of the day the tests are run.
EntradaValidacion entrada(plataforma::BaseDatos &base, const Declaracion &d, const QDate &hoy = QDate(2009, 3, 15))
{
    EntradaValidacion e;
    e.base = &base;
    e.casillas = &d.casillas();
    e.datos = &d.datos();
    e.ruc = kRuc;
    e.identificacion.ruc = kRuc;
    // Copied from the declaration so that a change such as "optPor=2" reaches the rules the same
    // way through both structures.
    e.identificacion.optPor = d.datos().opciones.optPor;
    e.identificacion.optSom = 0;
    e.identificacion.OptRectifica = 0;
    e.hoy = hoy;
    return e;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Every run gets its own database through init and cleanup, so rows may insert records or drop
// tables without affecting the next.
class TestValidacion : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Does not own the database: the owner is the shared state's goBaseDatos. The pointer is valid
    // only between init and cleanup.
    plataforma::BaseDatos *base_ = nullptr;

private slots:
    // Runs before every test function and before every data row. The database is placed in the
    // shared state, and the tests use that same one through base_.
    void init()
    {
        comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
        base_ = comun::estado().goBaseDatos.get();
    }
    void cleanup()
    {
        // The connection is released before its file is deleted, because some platforms refuse to
        // remove an open file. Without the removal, records such as the CAB row inserted by one
        // test would still be there for the next.
        comun::estado().goBaseDatos.reset();
        QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
    }

    void reglas_data();
    void reglas();
    void elModoSilenciosoNoMiraMasAlla();
    void nuevaDeclaracionSinDatos();
    void declaracionQueYaExiste();
    void saldoAPagar_data();
    void saldoAPagar();
    void edadDelConyuge_data();
    void edadDelConyuge();
    void redondeoAPar_data();
    void redondeoAPar();
    void listadoImpreso_data();
    void listadoImpreso();
    void listadoEnPdf();
};

// Row names carry the rule numbers, and "pasa" marks a row just inside the rule. Expected lines
// must be complete and in order, so each row also proves that no other rule speaks up; that is why
// many rows fill extra boxes only to keep neighbouring rules quiet.
void TestValidacion::reglas_data()
{
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QStringList>("lineas");   // the listing; the first is where the silent run stops

    // The two spaces before "no es válido" belong to the expected message.
    const QString r42 = QStringLiteral(u"El número de RUC de la casilla 208  no es válido");
    // With no change at all the listing must be empty; this is what lets the other rows blame any
    // line on their own change.
    QTest::newRow("limpia") << "" << QStringList();
    QTest::newRow("1") << "optInmueble=" << QStringList{QStringLiteral(u"Señale si ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio") + L(1)};
    // Three blanks are not the same as no address: the base declaration has no e-mail and passes,
    // while blanks are rejected.
    QTest::newRow("2 blancos") << "correo=   " << QStringList{QStringLiteral(u"Ingrese correctamente el correo electrónico") + L(1)};
    QTest::newRow("2 pasa") << "correo=ana@correo.com" << QStringList();
    QTest::newRow("3") << "108=100" << QStringList{QStringLiteral(u"Ingrese la ocupación del declarante ") + L(1)};
    QTest::newRow("3 pasa") << "108=100;profesion=01" << QStringList();
    // Box 111 is above box 511 here, and the limit is the sum of boxes 503, 506 and 509: 1000 +
    // 1000 + 2000 = 4000, which 5000 exceeds.
    QTest::newRow("4 sin quinta") << "522=5000;111=30000;511=24500;503=1000;506=1000;509=2000"
                                  << QStringList{QStringLiteral(u"El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta Neta Global de Fte. Peruana excluyendo la Rta. de 5ta. Categoría --> 4000") + L(2)};
    // With box 111 below box 511 the limit is box 113 instead. 5000 against 4999 fails by one, and
    // the passing row below shows that reaching the limit exactly is allowed.
    QTest::newRow("4 global") << "522=5000;111=20000;511=24500;113=4999"
                              << QStringList{QStringLiteral(u"El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta Neta Global (casilla 113) --> 4999") + L(2)};
    QTest::newRow("4 pasa") << "522=5000;111=20000;511=24500;113=5000" << QStringList();
    // Box 511 is left empty, and then no limit is applied to box 522.
    QTest::newRow("4 no se aplica") << "522=5000;111=30000" << QStringList();
    // 20% of 1000 is 200, so 201 fails and 200 passes in the next row.
    QTest::newRow("5") << "528=1000;117=201" << QStringList{QStringLiteral(u"El valor ingresado en la casilla 117 no puede ser mayor al 20% del valor consignado en la casilla 528 --> 200") + L(2)};
    QTest::newRow("5 pasa") << "528=1000;117=200" << QStringList();
    // 20% of 1002 is 200.4, which rounds down to 200 and rejects 201. In the next row 20% of 1003
    // is 200.6, which rounds up to 201 and accepts the same value.
    QTest::newRow("5 baja") << "528=1002;117=201" << QStringList{QStringLiteral(u"El valor ingresado en la casilla 117 no puede ser mayor al 20% del valor consignado en la casilla 528 --> 200") + L(2)};
    QTest::newRow("5 sube") << "528=1003;117=201" << QStringList();
    // With boxes 120 and 113 empty the limit is 0, and it is still enforced, unlike rule 4 without
    // box 511.
    QTest::newRow("6 sin limite") << "122=500" << QStringList{QStringLiteral(u"El valor de la casilla 122 no puede ser mayor a S/.0") + L(3)};
    QTest::newRow("6") << "122=301;120=300;113=1000" << QStringList{QStringLiteral(u"El valor de la casilla 122 no puede ser mayor a S/.300") + L(3)};
    QTest::newRow("6 pasa") << "122=300;120=300;113=1000" << QStringList();
    // 106=1 is there for rule 49, which would otherwise complain once box 116 is emptied.
    QTest::newRow("7") << "122=5;116=;106=1" << QStringList{QStringLiteral(u"Si ha ingresado crédito por fuente extranjera debe ingresar un valor en la casilla 116") + L(2)};
    // Blanks count as a filled box worth zero and trigger rule 8. A truly empty box 116 does not,
    // as the row for rule 49 shows.
    QTest::newRow("8") << "116=   ;106=1" << QStringList{QStringLiteral(u"El valor de la casilla 116 no puede ser cero ") + L(2)};
    // Box 528 is empty as well, yet rule 11 adds no line about its 10% limit.
    QTest::newRow("9") << "519=10" << QStringList{QStringLiteral(u"Si ha ingresado gastos por donaciones debe ingresar un valor en la casilla 515") + L(2)};
    QTest::newRow("10") << "141=50" << QStringList{QStringLiteral(u"Seleccione Indicador de Utilización de Saldo a Favor casilla 140") + L(3)};
    QTest::newRow("10 pasa") << "141=50;140=1" << QStringList();
    // 10% of 1005 is 100.5, a tie that goes to the even 100, so 101 fails and 100 passes. 10% of
    // 1015 is 101.5, which goes to the even 102, so 103 fails and 102 passes. 515=1 keeps rule 9
    // quiet in all four rows.
    QTest::newRow("11 medio baja") << "528=1005;519=101;515=1" << QStringList{QStringLiteral(u"El valor ingresado en la casilla 519 no puede ser mayor al 10% del valor consignado en la casilla 528 --> 100") + L(2)};
    QTest::newRow("11 medio baja pasa") << "528=1005;519=100;515=1" << QStringList();
    QTest::newRow("11 medio sube") << "528=1015;519=103;515=1" << QStringList{QStringLiteral(u"El valor ingresado en la casilla 519 no puede ser mayor al 10% del valor consignado en la casilla 528 --> 102") + L(2)};
    QTest::newRow("11 medio sube pasa") << "528=1015;519=102;515=1" << QStringList();
    // Empty and zero differ: the base declaration has "0" in box 180 and passes.
    QTest::newRow("12") << "180=" << QStringList{QStringLiteral(u"Ingrese el importe a pagar") + L(3)};
    // This message carries its own location text, so no L() is added. Equal amounts pass, as the
    // next row shows.
    QTest::newRow("13") << "180=200;146=100" << QStringList{QStringLiteral(u"El Importe a pagar(casilla 180) no puede ser mayor al saldo de la deuda tributaria(casilla 146) (casillas ubicadas en el rubro Determinación de la deuda) ")};
    QTest::newRow("13 pasa") << "180=100;146=100" << QStringList();
    QTest::newRow("14") << "OptElabora=" << QStringList{QStringLiteral(u"Indique datos del declarante") + L(4)};
    // A single answer sets off four rules, listed in rule order, and the silent run must stop at
    // 15. Rule 17 has no number to compare yet. Note that the document type is located with L(4)
    // and the rest with L(5).
    QTest::newRow("15 16 18 19") << "OptElabora=2"
                                 << QStringList{QStringLiteral(u"Ingrese el tipo de documento del Representante Legal") + L(4),
                                                QStringLiteral(u"Ingrese número de documento del Representante Legal") + L(5),
                                                QStringLiteral(u"Ingrese Apellido Paterno o Apellido Materno del Representante Legal") + L(5),
                                                QStringLiteral(u"Ingrese Nombres del Representante Legal") + L(5)};
    // For type 01 the number 123 is refused, whereas 12345678 is accepted further down. One
    // surname is enough: this row fills only 811 and the next only 812.
    QTest::newRow("16 documento") << "OptElabora=2;301=01;302=123;811=A;813=B" << QStringList{QStringLiteral(u"El número de documento del Representante Legal no es válido") + L(4)};
    QTest::newRow("16 ruc") << "OptElabora=2;301=06;302=" + kRucMalo + ";812=A;813=B" << QStringList{QStringLiteral(u"El número de RUC del Representante Legal no es válido") + L(4)};
    // The number itself is valid, so only the comparison with the declarant can fail.
    QTest::newRow("17") << "OptElabora=2;301=06;302=RUC;811=A;813=B" << QStringList{QStringLiteral(u"El número de documento del representante legal no puede ser igual al del declarante") + L(4)};
    QTest::newRow("15-19 pasan") << "OptElabora=2;301=01;302=12345678;811=A;813=B" << QStringList();
    QTest::newRow("20") << "optExonera=" << QStringList{QStringLiteral(u"Indique si tiene rentas exoneradas") + L(6)};
    QTest::newRow("21") << "optInafecta=" << QStringList{QStringLiteral(u"Indique si tiene rentas Inafectas") + L(6)};
    QTest::newRow("22") << "optExonera=1" << QStringList{QStringLiteral(u"Debe ingresar la casilla 200") + L(7)};
    QTest::newRow("22 pasa") << "optExonera=1;200=5" << QStringList();
    QTest::newRow("23") << "optInafecta=1" << QStringList{QStringLiteral(u"Debe ingresar la casilla 201") + L(7)};
    QTest::newRow("24") << "100=10" << QStringList{QStringLiteral(u"Debe indicar si las rentas declaradas de primera categoría, incluyen la obtenida en condominio") + L(8)};
    // A zero in box 100 does not count as first category income, so neither the co-ownership
    // question nor the co-owner list is asked for.
    QTest::newRow("24 a 26 con cero") << "100=0" << QStringList();
    QTest::newRow("25") << "102=10;optCondomino=1" << QStringList{QStringLiteral(u"Debe indicar los condóminos") + L(8)};
    QTest::newRow("25 pasa") << "102=10;optCondomino=1;condominos=2" << QStringList();
    // The opposite of rule 25: a co-owner exists in the list but boxes such as 100 and 102 hold no
    // income.
    QTest::newRow("26") << "condominos=1" << QStringList{QStringLiteral(u"No debe indicar condóminos ya que no ha ingresado información de primera categoría") + L(8)};
    QTest::newRow("27") << "215=RUC;224=06" << QStringList{QStringLiteral(u"El número de RUC de la casilla 215 no puede ser igual al del declarante") + L(9)};
    // Boxes 215, 217 and 218 all hold the same type and number, but only the first matching pair
    // is reported.
    QTest::newRow("28 con 217") << "215=123;224=01;217=123;225=01;218=123;226=01" << QStringList{QStringLiteral(u"Los números de documentos de la casilla 215 y la casilla 217 no pueden ser iguales") + L(10)};
    // Box 217 repeats the number with another type, 04, and is not taken as equal; the match found
    // is box 219, which agrees in both type and number.
    QTest::newRow("28 con 219") << "215=123;224=01;217=123;225=04;219=123;227=01" << QStringList{QStringLiteral(u"Los números de documentos de la casilla 215 y la casilla 219 no pueden ser iguales") + L(10)};
    // Three complete rent lines, each with name, type, number and amount, so that they pass on
    // their own. They share one document number, which makes any combination of them fail only on
    // the duplicate rules.
    const QString linea1 = QStringLiteral("819=ANA;204=01;208=12345678;212=100");
    const QString linea2 = QStringLiteral("820=LUIS;205=01;209=12345678;213=100");
    const QString linea3 = QStringLiteral("821=EVA;206=01;211=12345678;214=100");
    QTest::newRow("29") << linea1 + ";" + linea2 << QStringList{QStringLiteral(u"Los números de documento de la casilla 208 y la casilla 209 no pueden ser iguales") + L(10)};
    // With three equal numbers, rule 29 reports 208 against 209 and stops there, and rule 31
    // reports 209 against 211. The pair 208 and 211 gets no line of its own; it appears only when
    // the second rent line is empty, as in the next row.
    QTest::newRow("29 y 31") << linea1 + ";" + linea2 + ";" + linea3
                             << QStringList{QStringLiteral(u"Los números de documento de la casilla 208 y la casilla 209 no pueden ser iguales") + L(10),
                                            QStringLiteral(u"Los números de documento de la casilla 209 y la casilla 211 no pueden ser iguales") + L(10)};
    QTest::newRow("29 con 211") << linea1 + ";" + linea3 << QStringList{QStringLiteral(u"Los números de documento de la casilla 208 y la casilla 211 no pueden ser iguales") + L(10)};
    QTest::newRow("30") << "819=ANA;204=06;208=RUC;212=100" << QStringList{QStringLiteral(u"El número de RUC de la casilla 208 no puede ser igual al del declarante") + L(10)};
    QTest::newRow("32") << "820=ANA;205=06;209=RUC;213=100" << QStringList{QStringLiteral(u"El número de RUC de la casilla 209 no puede ser igual al del declarante") + L(10)};
    QTest::newRow("33") << "821=ANA;206=06;211=RUC;214=100" << QStringList{QStringLiteral(u"El número de RUC de la casilla 211 no puede ser igual al del declarante") + L(10)};
    // Answer 2 in optPor makes the spouse's data compulsory, so leaving them all empty yields five
    // lines, the last for the empty birth date.
    QTest::newRow("34-39 sociedad conyugal") << "optPor=2"
                                             << QStringList{QStringLiteral(u"Ingrese Apellido Paterno o el Apellido Materno del Cónyuge") + L(11),
                                                            QStringLiteral(u"Ingrese Nombres del cónyuge") + L(11),
                                                            QStringLiteral(u"Ingrese el tipo de documento del cónyuge") + L(11),
                                                            QStringLiteral(u"Ingrese número de documento del cónyuge") + L(11),
                                                            QStringLiteral(u"La fecha de nacimiento del Cónyuge no es valida") + L(11)};
    // optPor is still 1, but having one spouse datum is enough to require the rest. The date is
    // valid, so there is no fifth line.
    QTest::newRow("34-38 solo la fecha") << "fecha=01/01/1980"
                                         << QStringList{QStringLiteral(u"Ingrese Apellido Paterno o el Apellido Materno del Cónyuge") + L(11),
                                                        QStringLiteral(u"Ingrese Nombres del cónyuge") + L(11),
                                                        QStringLiteral(u"Ingrese el tipo de documento del cónyuge") + L(11),
                                                        QStringLiteral(u"Ingrese número de documento del cónyuge") + L(11)};
    // Ends in ';' so that each row can append its own document type and number.
    const QString conyuge = QStringLiteral("optPor=2;815=A;890=B;fecha=01/01/1980;");
    QTest::newRow("34-39 pasan") << conyuge + "235=01;236=12345678" << QStringList();
    QTest::newRow("37") << conyuge + "235=06;236=RUC" << QStringList{QStringLiteral(u"El número de RUC del cónyuge no puede ser igual al del declarante") + L(11)};
    QTest::newRow("38 documento") << conyuge + "235=01;236=123" << QStringList{QStringLiteral(u"El número de documento del cónyuge no es válido") + L(11)};
    // A number that is too short and one with a wrong check digit get different messages:
    // "cónyuge" here and "Cónyuge" in the next row. The capital letter tells which check answered.
    QTest::newRow("38 ruc corto") << conyuge + "235=06;236=123" << QStringList{QStringLiteral(u"El número de RUC del cónyuge no es válido") + L(11)};
    QTest::newRow("38 ruc") << conyuge + "235=06;236=" + kRucMalo << QStringList{QStringLiteral(u"El número de RUC del Cónyuge no es válido") + L(11)};
    // The date has the right shape but does not exist in the calendar, and that is enough to fail.
    QTest::newRow("39") << "optPor=2;815=A;890=B;235=01;236=12345678;fecha=31/02/1980" << QStringList{QStringLiteral(u"La fecha de nacimiento del Cónyuge no es valida") + L(11)};
    // Filling any part of a rent line requires the rest of it. Here the amount alone brings out
    // the name, type and number.
    QTest::newRow("40-42 solo el monto") << "212=100"
                                         << QStringList{QStringLiteral(u"Ingrese el nombre o razón social en detalle de alquileres") + L(10),
                                                        QStringLiteral(u"Ingrese el tipo de documento casilla 204") + L(10),
                                                        QStringLiteral(u"Ingrese el número de documento casilla 208") + L(10)};
    // The message has one space after 208, while the all-zeros row below has two; the spacing
    // tells the two checks apart.
    QTest::newRow("42 documento") << "819=A;204=01;208=123;212=100" << QStringList{QStringLiteral(u"El número de documento de la casilla 208 no es válido") + L(10)};
    QTest::newRow("42 ruc") << "819=A;204=06;208=" + kRucMalo + ";212=100" << QStringList{r42 + L(10)};
    QTest::newRow("42 ceros") << "819=A;204=01;208=00000000;212=100" << QStringList{QStringLiteral(u"El número de documento de la casilla 208  no es válido") + L(10)};
    // An amount of zero and a missing amount are separate failures with separate messages, as the
    // next row shows.
    QTest::newRow("43 cero") << "819=A;204=01;208=12345678;212=0" << QStringList{QStringLiteral(u"El Monto anual del alquiler de la casilla 212 debe ser mayor a cero") + L(10)};
    QTest::newRow("43") << "819=A;204=01;208=12345678" << QStringList{QStringLiteral(u"Ingrese el monto anual del alquiler casilla 212") + L(10)};
    // Answering that rent was paid requires at least some detail; one complete rent line satisfies
    // it in the next row.
    QTest::newRow("44") << "optInmueble=1" << QStringList{QStringLiteral(u"Ingrese detalle de Alquileres de Bienes Inmuebles ") + L(10)};
    QTest::newRow("44 pasa") << "optInmueble=1;" + linea1 << QStringList();
    QTest::newRow("45-47") << "213=5" << QStringList{QStringLiteral(u"Ingrese el nombre o razón social en detalle de alquileres") + L(10),
                                                     QStringLiteral(u"Ingrese el tipo de documento casilla 205") + L(10),
                                                     QStringLiteral(u"Ingrese el número de documento casilla 209") + L(10)};
    QTest::newRow("47 ruc") << "820=A;205=06;209=" + kRucMalo + ";213=5" << QStringList{QStringLiteral(u"El número de RUC de la casilla 209 no es válido") + L(10)};
    QTest::newRow("47 ceros") << "820=A;205=01;209=00000000;213=5" << QStringList{QStringLiteral(u"El número de documento de la casilla 209 no es válido") + L(10)};
    QTest::newRow("48") << "820=A;205=01;209=12345678;213=0" << QStringList{QStringLiteral(u"El Monto anual del alquiler de la casilla 213 debe ser mayor a cero") + L(10)};
    // Emptying box 116 removes the only income of the base declaration.
    QTest::newRow("49") << "116=" << QStringList{QStringLiteral(u"Ingrese información por lo menos en una de estas casillas 100, 102, 520,  106, 107, 108 y 116") + L(12)};
    QTest::newRow("50") << "129=5" << QStringList{QStringLiteral(u"Ingrese información en las casillas 106 o 520(550 y 551)") + L(13)};
    // Passes by the other route: box 529 where the failing row has 129, backed by box 520 and not
    // 106.
    QTest::newRow("50 pasa") << "529=5;520=3" << QStringList();
    QTest::newRow("51") << "127=5" << QStringList{QStringLiteral(u"Ingrese información en las casillas 107 o 108") + L(14)};
    QTest::newRow("52") << "131=5" << QStringList{QStringLiteral(u"Ingrese información en la casilla 111") + L(15)};
    QTest::newRow("53-55") << "206=04" << QStringList{QStringLiteral(u"Ingrese el nombre o razón social en detalle de alquileres") + L(10),
                                                      QStringLiteral(u"Ingrese el número de documento casilla 211") + L(10),
                                                      QStringLiteral(u"Ingrese el monto anual del alquiler casilla 214") + L(10)};
    QTest::newRow("55 ruc") << "821=A;206=06;211=" + kRucMalo + ";214=5" << QStringList{QStringLiteral(u"El número de RUC de la casilla 211  no es válido") + L(10)};
    QTest::newRow("55 ceros") << "821=A;206=01;211=00000000;214=5" << QStringList{QStringLiteral(u"El número de documento de la casilla 211 no es válido") + L(10)};
    // Without a document type the number cannot be accepted, even though 12345678 passes elsewhere
    // with type 01, so both lines appear together with the one for the zero amount.
    QTest::newRow("54 56") << "821=A;211=12345678;214=0" << QStringList{QStringLiteral(u"Ingrese el tipo de documento casilla 206") + L(10),
                                                                     QStringLiteral(u"El número de documento de la casilla 211 no es válido") + L(10),
                                                                     QStringLiteral(u"El Monto anual del alquiler de la casilla 214 debe ser mayor a cero") + L(10)};
    QTest::newRow("57") << "OptGeneral=1" << QStringList{QStringLiteral(u"Debe registrar información en el rubro de información general - (Información Adicional - Información general)")};
    QTest::newRow("57 pasa") << "OptGeneral=1;840=100" << QStringList();
    QTest::newRow("58") << "OptExtranjero=1" << QStringList{QStringLiteral(u"Debe registrar información en el rubro de Inversión en el extranjero - (Información Adicional - Inversión - Extranjero)")};
    QTest::newRow("58 pasa") << "OptExtranjero=1;extranjero=1" << QStringList();
    QTest::newRow("59") << "OptFideicomiso=1" << QStringList{QStringLiteral(u"Debe registrar información en el rubro de inversión en Fideicomisos - (Información Adicional - Inversión - Fideicomiso)")};
    QTest::newRow("59 pasa") << "OptFideicomiso=1;fideicomiso=1" << QStringList();
    // The bank, the cheque number and the amount are all wrong too, but rules 61 to 64 must stay
    // silent when the payment form itself is missing, so a single line is expected.
    QTest::newRow("60 sin 61-64") << "formapago=XX;banco=XX;numcheque=000;importe=0" << QStringList{QStringLiteral(u"Ingrese la Forma de pago") + L(16)};
    // XX counts as no bank chosen, just like the empty text in the next row. The cheque number is
    // never set here, so rule 62 answers and rule 64 has nothing to say.
    QTest::newRow("61-63") << "formapago=C;banco=XX;importe=0" << QStringList{QStringLiteral(u"Ingrese el banco") + L(16),
                                                                             QStringLiteral(u"Ingrese el Número del cheque") + L(16),
                                                                             QStringLiteral(u"No puede girar un cheque con monto cero") + L(16)};
    QTest::newRow("61 sin banco") << "formapago=C;banco=;numcheque=12;importe=100" << QStringList{QStringLiteral(u"Ingrese el banco") + L(16)};
    // 000 is a filled number, so it passes rule 62 and is caught by rule 64.
    QTest::newRow("64") << "formapago=C;banco=004;numcheque=000;importe=100" << QStringList{QStringLiteral(u"El número de cheque no puede ser cero") + L(16)};
    QTest::newRow("cheque pasa") << "formapago=C;banco=004;numcheque=123;importe=100" << QStringList();
}

void TestValidacion::reglas()
{
    QFETCH(QString, cambios);
    QFETCH(QStringList, lineas);
    Declaracion d;
    prepara(d, *base_, cambios);
    // Both modes run on the same declaration with a freshly built input each time.
    const ResultadoValidacion listado = ValidaTodo(entrada(*base_, d), Modo::Listado);
    QCOMPARE(listado.lineas, lineas);
    QCOMPARE(listado.correcta, lineas.isEmpty());

    const ResultadoValidacion silencioso = ValidaTodo(entrada(*base_, d), Modo::Silencioso);
    QCOMPARE(silencioso.correcta, lineas.isEmpty());
    QVERIFY(silencioso.lineas.isEmpty());
    // Comparing the two modes against each other means the rule number need not be written in
    // every row.
    QCOMPARE(silencioso.primeraRegla, listado.primeraRegla);
    // Zero in primeraRegla is reserved for "no rule failed", so it must appear exactly when the
    // listing is empty.
    QCOMPARE(listado.primeraRegla == 0, lineas.isEmpty());
}

void TestValidacion::elModoSilenciosoNoMiraMasAlla()
{
    // Rule 26 reads the co-owner list; without that table any run that reaches it fails.
    Declaracion d;
    // An empty box 180 fails rule 12, well before the run would get to rule 26.
    prepara(d, *base_, QStringLiteral("180="));
    // Both the connection's own table and the file's, which would be reached without it.
    base_->ejecutar(QStringLiteral("DROP TABLE temp.TMP_F0863CONDOMI"));
    // With only the temp table dropped, SQLite would resolve the bare name to the one in main and
    // the query would still work.
    base_->ejecutar(QStringLiteral("DROP TABLE main.TMP_F0863CONDOMI"));
    const ResultadoValidacion r = ValidaTodo(entrada(*base_, d), Modo::Silencioso);
    QVERIFY(!r.correcta);
    QCOMPARE(r.primeraRegla, 12);
    // The listing does not stop at rule 12, reaches rule 26 and throws. This proves that the trap
    // really works, and so that the silent run above returned before touching it.
    QVERIFY_THROWS_EXCEPTION(std::exception, ValidaTodo(entrada(*base_, d), Modo::Listado));
}

void TestValidacion::nuevaDeclaracionSinDatos()
{
    Declaracion d;
    // Only the RUC is filled in; boxes, answers and payment stay at their defaults, so the listing
    // shows what a brand-new declaration is told.
    d.modifica([](DatosDeclaracion &datos) { datos.ruc = kRuc; });
    // Built by hand instead of with entrada because this case needs the identification of a new
    // declaration, with the RUC taken from the combo text.
    EntradaValidacion e;
    e.base = base_;
    e.casillas = &d.casillas();
    e.datos = &d.datos();
    e.ruc = kRuc;
    e.identificacion.nueva = true;
    // The combo text has the number followed by a dash and a name, whereas the
    // existing-declaration test passes the bare number.
    e.identificacion.textoCmbRuc = kRuc + QStringLiteral(" - PEREZ PEREZ, ANA");
    const ResultadoValidacion r = ValidaTodo(e, Modo::Listado);
    QVERIFY(!r.correcta);

    const QString ruta = dir_.filePath(QStringLiteral("Mens.txt"));
    // Any earlier file is removed so that what is compared below can only come from this call to
    // EscribeMens.
    QFile::remove(ruta);
    EscribeMens(ruta, r.lineas);
    QFile escrito(ruta), esperado(prueba::rutaFuente(QStringLiteral("tests/datos/validacion/mens_nueva.txt")));
    QVERIFY(escrito.open(QIODevice::ReadOnly));
    QVERIFY(esperado.open(QIODevice::ReadOnly));
    // Both files are opened without text translation and compared byte by byte, so the encoding
    // and the line endings must match the reference and not just the words.
    QCOMPARE(escrito.readAll(), esperado.readAll());
    // Reading the file back must return the very lines that were written, accents and outer blanks
    // included.
    QCOMPARE(LeeMens(ruta), r.lineas);

    // A clean run leaves the file empty.
    EscribeMens(ruta, {});
    // The file held lines a moment ago, so a size of zero proves that EscribeMens replaces the
    // contents and does not append.
    QCOMPARE(QFileInfo(ruta).size(), 0);
}

void TestValidacion::declaracionQueYaExiste()
{
    // Records a declaration for the same taxpayer, form and period beforehand, so that the new one
    // collides with it.
    base_->ejecutar(QStringLiteral("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA) "
                                   "VALUES (6, ?, '2008', '0794', 0)"),
                    {kRuc});
    Declaracion d;
    // One rule is broken on purpose, to have something that shows whether the rules ran.
    prepara(d, *base_, QStringLiteral("180="));
    EntradaValidacion e = entrada(*base_, d);
    e.identificacion.nueva = true;
    e.identificacion.textoCmbRuc = kRuc;
    const ResultadoValidacion r = ValidaTodo(e, Modo::Listado);
    QVERIFY(r.yaExiste);
    QVERIFY(!r.correcta);
    // No identification line; the rules still run.
    QCOMPARE(r.lineas, QStringList{QStringLiteral(u"Ingrese el importe a pagar") + L(3)});
}

// Amounts are written as the form shows them, with commas for thousands and parentheses for
// negatives.
void TestValidacion::saldoAPagar_data()
{
    QTest::addColumn<QString>("deuda");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("aviso");
    // The two spaces before "tiene" come from the trailing space of the concept passed to
    // SaldoaPagar plus the one in the message. Both texts also end in a line break.
    const QString exceso = QStringLiteral("El importe a pagar por impuesto a la renta  tiene un exceso\n");
    const QString orden = QStringLiteral(u"QUIRA generará una orden de pago por impuesto a la renta \n");
    QTest::newRow("exceso") << "1,000" << "1,200" << exceso;
    QTest::newRow("orden de pago") << "1,200" << "1,000" << orden;
    QTest::newRow("iguales") << "1,200" << "1,200" << "";
    // An empty debt counts as zero, so any positive payment is an excess.
    QTest::newRow("sin deuda") << "" << "500" << exceso;
    QTest::newRow("sin deuda ni pago") << "" << "0" << "";
    // An empty payment gives no notice although the debt is greater; a payment order is announced
    // only when an amount was entered, as with 1,000 above.
    QTest::newRow("sin pago") << "1,200" << "" << "";
    QTest::newRow("saldo a favor sin pago") << "(300)" << "0" << "";
    // (300) is minus 300, a balance in favour, so paying 10 is an excess while paying 0 in the row
    // above is not.
    QTest::newRow("saldo a favor con pago") << "(300)" << "10" << exceso;
}

void TestValidacion::saldoAPagar()
{
    QFETCH(QString, deuda);
    QFETCH(QString, pago);
    QFETCH(QString, aviso);
    QCOMPARE(SaldoaPagar(deuda, pago, QStringLiteral("por impuesto a la renta ")), aviso);
    Declaracion d;
    // The same pair is tried again through the declaration's boxes, to check that AvisosPrevios
    // takes the debt from 146 and the payment from 180. The commas survive because changes are
    // split only on ';' and '='.
    prepara(d, *base_, QStringLiteral("146=%1;180=%2").arg(deuda, pago));
    QCOMPARE(AvisosPrevios(d.casillas(), d.datos(), QDate(2009, 3, 15)),
             aviso.isEmpty() ? QStringList() : QStringList{aviso});
}

void TestValidacion::edadDelConyuge_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("aviso");
    // 15 x 365 days before 15/03/2009 is 19/03/1994.
    QTest::newRow("15 años exactos") << "19/03/1994" << false;
    // Born one day later, the spouse is 5474 days old, one short of 15 x 365 = 5475. Leap days are
    // not counted, so the limit falls four days before the calendar birthday.
    QTest::newRow("un día menos") << "20/03/1994" << true;
    QTest::newRow("mayor") << "01/01/1970" << false;
    QTest::newRow("vacía") << "" << false;
    QTest::newRow("no es fecha") << "31/02/2000" << false;
    // A birth date after the current day gives no notice, and neither does one that is empty or
    // impossible.
    QTest::newRow("futura") << "01/01/2010" << false;
}

void TestValidacion::edadDelConyuge()
{
    QFETCH(QString, fecha);
    QFETCH(bool, aviso);
    Declaracion d;
    // A debt of 0 against the base payment of 0 raises no balance notice.
    prepara(d, *base_, QStringLiteral("146=0;fecha=") + fecha);
    // Looks only for the age notice, so other notices would not affect the result.
    QCOMPARE(AvisosPrevios(d.casillas(), d.datos(), QDate(2009, 3, 15)).contains(kEdadConyuge), aviso);
}

// Each row is named after the numerator divided by ten. The qint64 casts are needed because Qt
// Test requires the value to have exactly the column's type.
void TestValidacion::redondeoAPar_data()
{
    QTest::addColumn<qint64>("numerador");
    QTest::addColumn<qint64>("esperado");
    QTest::newRow("100.5") << qint64(1005) << qint64(100);
    QTest::newRow("101.5") << qint64(1015) << qint64(102);
    QTest::newRow("100.4") << qint64(1004) << qint64(100);
    QTest::newRow("100.6") << qint64(1006) << qint64(101);
    // Negative ties also go to the even neighbour: -100.5 becomes -100 and -101.5 becomes -102,
    // mirroring the positive rows.
    QTest::newRow("-100.5") << qint64(-1005) << qint64(-100);
    QTest::newRow("-101.5") << qint64(-1015) << qint64(-102);
    QTest::newRow("-100.6") << qint64(-1006) << qint64(-101);
}

void TestValidacion::redondeoAPar()
{
    QFETCH(qint64, numerador);
    QFETCH(qint64, esperado);
    QCOMPARE(DivideRedondeandoAPar(numerador, 10), esperado);
}

// Rows start at y 1000 and go down by 270, with 40 to a page, so row 40 sits at 1000 + 39 x 270 =
// 11530. The summary takes the next row and the frame ends one row below it: three lines put the
// summary at 1810 and the bottom at 2080.
void TestValidacion::listadoImpreso_data()
{
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<QStringList>("filas");   // some rows of the list: "page|x|y|text"
    QTest::addColumn<int>("totalFilas");      // rows of the list and summary, header left out
    QTest::addColumn<QString>("cuadro");      // "page|x1|y1|x2|y2"

    QTest::newRow("tres lineas") << QStringList{"a", "b", "c"}
                                 << QStringList{"0|400|1000|1. a", "0|400|1270|2. b", "0|400|1540|3. c",
                                                "0|500|1810| Inconsistencias Detectadas : 3"}
                                 << 4 << "0|300|900|10000|2080";
    // 120 characters, with the letter changing exactly where the cut is expected: the first row
    // keeps 89 and adds a hyphen, and the other 31 continue after four spaces, without a number.
    const QString larga = QString(89, QLatin1Char('x')) + QString(31, QLatin1Char('y'));
    QTest::newRow("linea de 120") << QStringList{larga}
                                  << QStringList{"0|400|1000|1. " + QString(89, QLatin1Char('x')) + "-",
                                                 "0|400|1270|    " + QString(31, QLatin1Char('y')),
                                                 "0|500|1540| Inconsistencias Detectadas : 1"}
                                  << 3 << "0|300|900|10000|1810";
    // 90 characters still fit on one row. The second line is longer because of three trailing
    // blanks, yet it is not cut either, and the blanks are kept in the printed text.
    const QString noventa = QString(90, QLatin1Char('z'));
    QTest::newRow("linea de 90") << QStringList{noventa, noventa + "   "}
                                 << QStringList{"0|400|1000|1. " + noventa, "0|400|1270|2. " + noventa + "   "} << 3
                                 << "0|300|900|10000|1810";
    QStringList cuarentaYCinco;
    for (int i = 1; i <= 45; ++i)
        cuarentaYCinco << QStringLiteral("linea %1").arg(i);
    QTest::newRow("45 lineas") << cuarentaYCinco
                               << QStringList{"0|400|11530|40. linea 40", "1|400|1000|41. linea 41",
                                              "1|400|2080|45. linea 45", "1|500|2350| Inconsistencias Detectadas : 45"}
                               << 46 << "1|300|900|10000|2620";
    // After 38 short lines the long one takes rows 39 and 40, the last of the page, so line number
    // 40 opens the next page. The rows add up to 38 + 2 + 1 + 1 = 42.
    QStringList cortadaAlFinal = cuarentaYCinco.mid(0, 38);
    cortadaAlFinal << larga << QStringLiteral("siguiente");
    QTest::newRow("cortada en las filas 39 y 40") << cortadaAlFinal
                                                  << QStringList{"0|400|11260|39. " + QString(89, QLatin1Char('x')) + "-",
                                                                 "0|400|11530|    " + QString(31, QLatin1Char('y')),
                                                                 "1|400|1000|40. siguiente"}
                                                  << 42 << "1|300|900|10000|1540";
    // An empty list still prints its summary, on the first row, and its frame.
    QTest::newRow("sin lineas") << QStringList() << QStringList{"0|500|1000| Inconsistencias Detectadas : 0"} << 1
                                << "0|300|900|10000|1270";
}

void TestValidacion::listadoImpreso()
{
    QFETCH(QStringList, lineas);
    QFETCH(QStringList, filas);
    QFETCH(int, totalFilas);
    QFETCH(QString, cuadro);
    const ListadoImpreso l = DisponeListado(lineas, QStringLiteral("15/03/2009"), QStringLiteral("10:20:30"));
    QStringList impresas;
    for (const TextoImpreso &t : l.textos) {
        QCOMPARE(t.tamano, 8);
        // The y value of 1000 separates the list from the header, which lies entirely above it.
        if (t.y >= 1000)
            impresas << QStringLiteral("%1|%2|%3|%4").arg(t.pagina).arg(t.x).arg(t.y).arg(t.texto);
        // The header is bold and the list is not, with no exceptions.
        QCOMPARE(t.negrita, t.y < 1000);
    }
    // The rows only name some of the expected texts, so the total is what catches an extra or a
    // missing one.
    QCOMPARE(impresas.size(), totalFilas);
    for (const QString &f : filas)
        QVERIFY2(impresas.contains(f), qPrintable(f));
    const CuadroImpreso &c = l.cuadro;
    QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5").arg(c.pagina).arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2), cuadro);
    // The frame belongs to the last page, and pages count from zero.
    QCOMPARE(l.paginas, c.pagina + 1);
    // The header, first page only.
    QStringList cabecera;
    for (const TextoImpreso &t : l.textos)
        if (t.y < 1000)
            cabecera << QStringLiteral("%1|%2|%3|%4").arg(t.pagina).arg(t.x).arg(t.y).arg(t.texto);
    // Texts from all pages were gathered, so a header repeated on the second page would add
    // entries and fail here. Order matters as well.
    QCOMPARE(cabecera, (QStringList{"0|400|30|QUIRA", "0|400|300|15/03/2009", "0|9000|300|PAG. 1 ",
                                    "0|4000|300|INCONSISTENCIAS DETECTADAS ", "0|400|570|10:20:30",
                                    "0|3000|570|0794 Velumbra - v 1.0"}));
}

void TestValidacion::listadoEnPdf()
{
    // The same 45 lines that take two pages in the layout test, now with accents.
    QStringList lineas;
    for (int i = 1; i <= 45; ++i)
        lineas << QStringLiteral(u"Línea %1 de la declaración").arg(i);
    const QString ruta = dir_.filePath(QStringLiteral("listado.pdf"));
    {
        // The writer has its own scope because the PDF is completed when it is destroyed; reading
        // the file earlier could find it unfinished.
        QPdfWriter pdf(ruta);
        pdf.setResolution(1440);
        // An empty text as the result means that no error was reported.
        QCOMPARE(ImprimeListado(pdf, DisponeListado(lineas, QStringLiteral("15/03/2009"), QStringLiteral("10:20:30"))),
                 QString());
    }
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // Counts page objects. The character after "Page" is part of each pattern because the page
    // tree is marked "/Type /Pages" and would otherwise be counted too.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

// The class is declared in this .cpp, so its moc output has to be included here, after the class,
// for Q_OBJECT to link.
QTEST_MAIN(TestValidacion)
#include "test_validacion.moc"
