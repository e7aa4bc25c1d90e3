#pragma once
// The detail tables the common services accept by name. Every table or column name that
// reaches an SQL text comes from these lists, never from outside input: a caller names a
// table, the services look it up here and use the spelling found here.
//
// Each kind of detail row lives in three tables: the stored form (F..., four key columns
// TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO first, cNumero last), the sent form (HF...,
// the same keys and CORREL) and the working form (TMP_F..., no key columns, the one
// declaration open in the main window).
#include <QString>
#include <QStringList>
#include <array>

namespace comun {

enum class FormaTabla { Ninguna, Guardada, Enviada, Trabajo };

struct FamiliaTabla {
    const char *trabajo;
    const char *guardada;          // nullptr: none
    const char *enviada;           // nullptr: none
    // Positions of the working columns in the stored and in the sent form (-1: not copied).
    int primeraGuardada, ultimaGuardada;
    int primeraEnviada, ultimaEnviada;
    // Every column of the working table, in its order (descriptions that only the working
    // table carries included).
    const char *columnas;
};

// The seventeen working tables in the order in which a declaration is loaded.
inline constexpr std::array<FamiliaTabla, 17> kFamilias{{
    {"TMP_F0915DIVID", "F0915DIVIDEND", "HF0915DIVIDEND", 4, 8, 5, 9,
     "num_ruc fec_retenida des_entpagadora mto_distribuido mto_retenido"},
    {"TMP_F0915EXTRA", "F0915EXTRANJ", "HF0915EXTRANJ", 4, 8, 5, 9,
     "des_emp_ext ind_pais ind_cargo ind_operacion mto_saldo Des_pais Des_cargo Des_operacion"},
    {"TMP_F0915FIDEI", "F0915FIDEICOM", "HF0915FIDEICOM", -1, -1, 5, 20,
     "tip_doc_fde num_doc_fde des_nombre_fde des_apepat_fde des_apemat_fde des_razon_fde "
     "tip_empre_fdu des_empre_fdu tip_doc_ben num_doc_ben des_nombre_ben des_apepat_ben "
     "des_apemat_ben des_razon_ben tip_patri_fdei mto_saldo des_empre_fdu2 des_doc_ben "
     "des_patri_fdei des_doc_fde"},
    {"TMP_F0941ITF", "F0941ITF", "HF0941ITF", 4, 6, 5, 7, "num_ruc des_razon mto_retenido"},
    {"TMP_F0941RET", "F0941RET", "HF0941RET", 4, 8, 5, 9,
     "CASILLA per_tributario num_ruc des_razon mto_retenido"},
    {"TMP_F0863DETRTA", "F0863DETRTA", "HF0863DETRTA", 4, 9, 5, 10,
     "CASILLA tip_doc_ret num_ruc per_tri mto_retenido ind_importa"},
    {"TMP_F0863FEXT", "F0863FEXT", "HF0863FEXT", 4, 6, 5, 7, "CASILLA cod_pais mto_retenido"},
    {"TMP_F0863NORMAS", "F0863NORMAS", "HF0863NORMAS", 4, 9, 5, 10,
     "CASILLA tip_nor Num_Nor Anno_Nor Art_Nor mto_retenido"},
    {"TMP_F0863PAGOS", "F0863PAGOS", "HF0863PAGOS", 4, 13, 5, 14,
     "CASILLA per_tri num_for num_ord fec_pago mto_trib mto_int mto_tot_pag mto_gravado ind_importa"},
    {"TMP_F0572RETCAB", "F0572RETCAB", "HF0572RETCAB", 4, 13, 5, 14,
     "CASILLA tip_doc_ret num_doc_ret fec_donacion des_razon des_ape_pat des_ape_mat des_nombres "
     "mto_total ind_importa"},
    {"TMP_F0863RETDET", "F0863RETDET", "HF0863RETDET", 4, 13, 5, 14,
     "CASILLA tip_doc_ret num_doc_ret per_tri tip_cp num_serie_cp num_cp fec_emision_cp mto_imp_cp "
     "ind_importa"},
    {"TMP_F0863PAGCTA", "F0863PAGCTA", "HF0863PAGCTA", 4, 16, 5, 17,
     "CASILLA per_tri num_for num_ord fec_pago mto_sal mto_com mto_otr mto_sin_int mto_trib mto_int "
     "mto_tot_pag ind_importa"},
    {"TMP_F0863CONDOMI", "F0863CONDOMI", "HF0863CONDOMI", 4, 5, 5, 6, "tip_doc_con num_ruc"},
    {"TMP_F0863FIDEI", "F0863FIDEI", "HF0863FIDEI", 4, 12, 5, 13,
     "tip_doc_fiduciario num_doc_fiduciario tip_doc_fideicomitente num_doc_fideicomitente "
     "tip_patrimonio tip_fideicomiso des_tip_patrimonio des_tip_fideicomiso mto_saldo"},
    {"tmp_f0863importa", "F0863IMPORTA", nullptr, -1, -1, -1, -1, "TIP_DOC_D DOC_ID_D PERIODO FORMULARIO"},
    {"TMP_F0572CORREL", "F0572CORREL", "HF0572CORREL", 4, 5, 5, 6, "CASILLA Num_Correl"},
    {"TMP_F0572DIFCAS", "F0572DIFCAS", "HF0572DIFCAS", 4, 7, 5, 8,
     "CASILLA Mto_importa Mto_declar Ind_diferen"},
}};

// The boxes whose value is the sum of their rows in a stored detail table: the box, the
// stored table (one of kFamilias) and its amount column.
struct CasillaConDetalle {
    const char *casilla;
    const char *tabla;
    const char *columna;
};

inline constexpr CasillaConDetalle kCasillasConDetalle[] = {
    {"107", "F0572RETCAB", "Mto_total"},  {"106", "F0572RETCAB", "Mto_total"},
    {"108", "F0572RETCAB", "Mto_total"},  {"129", "F0572RETCAB", "Mto_total"},
    {"130", "F0572RETCAB", "Mto_total"},  {"131", "F0572RETCAB", "Mto_total"},
    {"111", "F0572RETCAB", "Mto_total"},  {"522", "F0572RETCAB", "Mto_total"},
    {"519", "F0572RETCAB", "Mto_total"},  {"117", "F0572RETCAB", "Mto_total"},
    {"122", "F0863FEXT", "Mto_Retenido"}, {"124", "F0863NORMAS", "Mto_Retenido"},
    {"132", "F0863NORMAS", "Mto_Retenido"}, {"539", "F0863NORMAS", "Mto_Retenido"},
    {"540", "F0863NORMAS", "Mto_Retenido"}, {"133", "F0863PAGOS", "Mto_Trib"},
    {"529", "F0863PAGOS", "Mto_Trib"},    {"128", "F0863PAGOS", "Mto_Trib"},
    {"127", "F0863PAGCTA", "Mto_Trib"},
};

// Where a table name stands in the list (compared without regard to case, as the
// engine compares names). nullptr and Ninguna when it is not there.
inline const FamiliaTabla *familiaDeTabla(const QString &nombre, FormaTabla *forma = nullptr)
{
    const QString n = nombre.trimmed();
    for (const FamiliaTabla &f : kFamilias) {
        const std::pair<const char *, FormaTabla> formas[] = {
            {f.trabajo, FormaTabla::Trabajo}, {f.guardada, FormaTabla::Guardada}, {f.enviada, FormaTabla::Enviada}};
        for (const auto &[tabla, cual] : formas) {
            if (tabla && n.compare(QLatin1String(tabla), Qt::CaseInsensitive) == 0) {
                if (forma)
                    *forma = cual;
                return &f;
            }
        }
    }
    if (forma)
        *forma = FormaTabla::Ninguna;
    return nullptr;
}

// The spelling of the list for a table name, "" when the name is not in the list.
inline QString nombreTabla(const QString &nombre)
{
    FormaTabla forma;
    const FamiliaTabla *f = familiaDeTabla(nombre, &forma);
    switch (forma) {
    case FormaTabla::Trabajo: return QLatin1String(f->trabajo);
    case FormaTabla::Guardada: return QLatin1String(f->guardada);
    case FormaTabla::Enviada: return QLatin1String(f->enviada);
    case FormaTabla::Ninguna: break;
    }
    return {};
}

// The working columns of a family.
inline QStringList columnasDeFamilia(const FamiliaTabla &f)
{
    return QString::fromLatin1(f.columnas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The spelling of the list for a column of a family (the key columns and CORREL of the
// stored and sent forms included), "" when the family has no such column.
inline QString nombreColumna(const FamiliaTabla &f, const QString &columna)
{
    QStringList todas = columnasDeFamilia(f);
    todas << QStringLiteral("TIP_DOC_D") << QStringLiteral("DOC_ID_D") << QStringLiteral("PERIODO")
          << QStringLiteral("FORMULARIO") << QStringLiteral("CORREL") << QStringLiteral("cNumero");
    const QString c = columna.trimmed();
    for (const QString &n : todas)
        if (n.compare(c, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

// An identifier taken from the lists above, quoted for an SQL text.
inline QString identificador(const QString &nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace comun
