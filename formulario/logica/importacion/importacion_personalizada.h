#pragma once
// One opening of the import of the personalised file into the declaration open in the
// main window: runs (unpack, check, load) and the final transfer of the totals.
//
// A run unpacks only the eleven members, into a folder of its own inside the program's
// temporary folder that is removed when the run ends (and by a later run when the run was
// killed), so nothing of an earlier run is ever read or left behind; a member or an archive larger than a personalised file can be is refused.
// The loading of a run is one transaction, each member a nested one and each line one
// inside it: when a member cannot be loaded the whole run is undone and reported, and
// the totals keep what the earlier run left. A second run of the same opening first puts
// the working tables back as they were before the first one, so rows, headers and the
// marker row are never doubled and the totals are those of the last run.
//
// The run never shows anything: it returns the messages to show, in order.
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/sumas_importadas.h"
#include "plataforma/basedatos.h"
#include "plataforma/mensajes.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace formulario::importacion {

struct MensajeImportacion {
    QString texto;
    plataforma::Icono icono = plataforma::Icono::Ninguno;
    bool conTituloVentana = true;   // false: the application's title
};

struct ResultadoImportacion {
    bool exito = false;            // checked and loaded: the marker row is in
    bool descomprimido = false;    // the run got past unpacking
    int lineasCargadas = 0;
    int lineasRechazadas = 0;      // refused by validation or by the tables
    QList<MensajeImportacion> mensajes;
};

struct ResultadoSalida {
    QList<QPair<int, QString>> escrituras;   // box and text, in the order written
    bool habilitaCondominos = false;         // a total of member 01 was transferred
};

class ImportacionPersonalizada {
public:
    // Largest member and archive (bytes written) that a personalised file can be.
    static constexpr qint64 kMaxMiembro = 32LL << 20;
    static constexpr qint64 kMaxArchivo = 128LL << 20;
    // Start of the name of a run's unpacking folder inside the temporary folder.
    static inline const QString kPrefijoCarpeta = QStringLiteral("importa-");

    // `carpetaTemporal`: the program's temporary folder (created when missing).
    ImportacionPersonalizada(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo,
                             const QString &carpetaTemporal, const QDate &hoy = QDate::currentDate());
    ~ImportacionPersonalizada();
    ImportacionPersonalizada(const ImportacionPersonalizada &) = delete;
    ImportacionPersonalizada &operator=(const ImportacionPersonalizada &) = delete;

    // Progress of a run: `paso` gets the bar's value (0 to 22) and the step's text (empty:
    // unchanged); `pulso` runs before each line loaded, for the window to stay responsive.
    struct Avance {
        std::function<void(int, const QString &)> paso;
        std::function<void()> pulso;
    };

    // One run on the zip at `rutaZip`. `vale` gives the amounts of the boxes that the totals
    // are added to on leaving (none given: 0): a line that would take one of them beyond what
    // an amount holds is refused.
    ResultadoImportacion ejecutar(const QString &rutaZip, const Avance &avance = {},
                                  const std::function<std::int64_t(int)> &vale = {});

    const SumasImportadas &sumas() const { return sumas_; }

    // Leaving the window: puts the totals into the boxes through `escribir` (reading their
    // amounts through `vale`), stores them per box in TMP_F0572DIFCAS and sets box 107 from
    // its payers' headers. The table is written first, in one transaction: when that
    // fails the engine error reaches the caller and no box has changed.
    ResultadoSalida salir(const std::function<std::int64_t(int)> &vale,
                          const std::function<void(int, const QString &)> &escribir);

    // The pieces of salir, for the caller that needs them apart.
    void GrabarMontos(const QString &casilla, const plataforma::Decimal &total);
    // Sum of a column over the rows of one box (all rows for a blank box): "" without rows,
    // "0" when negative, else "###,###,###,##0". Only the tables and columns of the working
    // tables are accepted.
    QString Suma_Ret_s(const QString &tabla, const QString &columna, const QString &casilla);

private:
    // The lines of the eleven unpacked members, each checked for its bars; false (and the
    // message) when one is missing or damaged.
    bool leeMiembros(const QString &carpeta, const QString &base, std::array<QStringList, kMiembros> &lineas,
                     ResultadoImportacion &r);
    // Loads the checked lines in one transaction.
    bool transferencia(const std::array<QStringList, kMiembros> &lineas, const QString &base, ResultadoImportacion &r,
                       const Avance &avance, const std::function<std::int64_t(int)> &vale);
    void guardaEstadoInicial();
    void restauraEstadoInicial();

    plataforma::BaseDatos &base_;
    QString ruc_;
    QString periodo_;
    QString carpetaTemporal_;
    QDate hoy_;
    SumasImportadas sumas_;
    // The rows of the loaded tables before the first run that loaded, table by table.
    QList<QList<QVariantList>> estadoInicial_;
    bool hayCargaAnterior_ = false;
};

// Texts of the run's messages.
namespace textos {
inline const QString kSinArchivo = QStringLiteral("No se ha encontrado el archivo de información");
inline const QString kErrorDescomprimir = QStringLiteral("¡Ha ocurrido un error al descomprimir. Reintente la operación!.");
inline const QString kMuyGrande =
    QStringLiteral("El archivo es demasiado grande para ser un Archivo Personalizado. Verifique que sea el archivo correcto.");
inline const QString kFaltanArchivos = QStringLiteral("No se encontraron los archivos");
inline const QString kDanado = QStringLiteral("El Archivo esta dañado");
inline const QString kConforme = QStringLiteral(
    "Su Archivo Personalizado contiene información declarada por usted y por su agente de retención. En caso no esté "
    "conforme con la información declarada por su agente de retención deberá coordinar con él para que presente la "
    "declaración rectificatoria respectiva.");
inline const QString kDescomprimiendo = QStringLiteral("Verificando y descomprimiendo archivo zip");
inline const QString kVerificando = QStringLiteral("Verificando archivos descomprimidos");
} // namespace textos

} // namespace formulario::importacion
