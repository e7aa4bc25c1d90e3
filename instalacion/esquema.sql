-- Tables of the installation's database, created empty.
--
-- Conventions:
--  * Codes, document numbers, box numbers, amounts and dd/mm/yyyy dates are TEXT, so that
--    "0794" or "08012345" keep their leading zeros; document types, list codes that the
--    program handles as numbers, weeks and counters are INTEGER.
--  * Text columns that take part in a key compare without regard to case (COLLATE NOCASE),
--    so that a code typed in capitals or in small letters finds the same row.
--  * Every detail kind has three tables that are copied into each other BY POSITION:
--      F...      stored:  TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, <working columns>, cNumero
--      HF...     sent:    TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, <working columns>, cNumero
--      TMP_F...  working: <working columns>[, descriptions kept only while the declaration is open]
--    Never reorder a column of one of them without the other two.
--  * The working tables here are definitions only: the main program gives its connection
--    private copies of them (same columns, keys and indexes) when it opens the database,
--    so that several users on one file never share the declaration in hand
--    (common/tablas_trabajo.h). Their rows here stay empty.
--  * A unique key raises the duplicate-key error; a key column left empty (NULL) raises the
--    empty-key error. Tables without a natural key have none.

BEGIN TRANSACTION;

--------------------------------------------------------------------------------------------
-- Code lists, users, messages, report numbering, taxpayers
--------------------------------------------------------------------------------------------

CREATE TABLE PARAM (
    NUMERO    TEXT COLLATE NOCASE NOT NULL,   -- list number, 3 digits ("044")
    ARGUMENTO TEXT COLLATE NOCASE NOT NULL,   -- code within the list
    FUNCION   TEXT                             -- fixed-column record; layout depends on the list
);
CREATE INDEX PARAM_LISTA ON PARAM (NUMERO, ARGUMENTO);

-- Users, messages and taxpayers come with the database; the readers take the first row
-- they find, so these tables carry lookup indexes but no unique key.
CREATE TABLE CLAVES (
    Usuario TEXT COLLATE NOCASE,
    Tipo    TEXT                              -- "0" sees every taxpayer
);
CREATE INDEX CLAVES_USUARIO ON CLAVES (Usuario);

CREATE TABLE ERROR (
    CodError  TEXT COLLATE NOCASE,   -- 4 digits with leading zeros
    DescError TEXT
);
CREATE INDEX ERROR_CODIGO ON ERROR (CodError);

CREATE TABLE SPOOL (
    CodRep    TEXT COLLATE NOCASE,   -- report code ("RP0018")
    Secuencia TEXT,                  -- 6 digits
    Archivo   TEXT COLLATE NOCASE,   -- 8 digits and ".PRN"
    Fecha     TEXT,                  -- moment of registration (date and time)
    Usuario   TEXT,
    tip_doc_d INTEGER,
    Doc_id_d  TEXT
);

-- Taxpayers. The taxpayer list reads the number from the 2nd column and the name parts
-- from the 5th, 6th and 7th, so those positions are fixed.
CREATE TABLE CONT (
    TIP_DOC_D    INTEGER,
    DOC_ID_D     TEXT COLLATE NOCASE,
    USUARIO      TEXT COLLATE NOCASE,
    Tipo_Ingreso INTEGER,
    Apellido_p   TEXT,
    Apellido_m   TEXT,
    Nombre_1     TEXT,
    nombre_2     TEXT,
    NOMBRE       TEXT                          -- whole name or company name
);
CREATE INDEX CONT_DOCUMENTO ON CONT (DOC_ID_D, TIP_DOC_D);

-- Tables whose sent copies a recovery brings back, per form.
CREATE TABLE envio_t (
    formulario TEXT COLLATE NOCASE NOT NULL,
    tabla_o    TEXT COLLATE NOCASE NOT NULL
);

--------------------------------------------------------------------------------------------
-- Header and box rows: working declarations (CAB, DET) and sent ones (HCAB, HDET)
-- Their key starts with the document number, then its type (the detail tables start with
-- the type); the sent rows come from outside, in this column order.
--------------------------------------------------------------------------------------------

CREATE TABLE CAB (
    DOC_ID_D   TEXT COLLATE NOCASE NOT NULL,
    TIP_DOC_D  INTEGER NOT NULL,
    PERIODO    TEXT COLLATE NOCASE NOT NULL,
    FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    SEMANA     INTEGER NOT NULL DEFAULT 0,
    fec_pro    TEXT,      -- dd/mm/yyyy
    bcolibrad  TEXT,      -- bank code (list 004) of a cheque payment, else " "
    nrocheque  TEXT,
    cheque     TEXT,      -- amount paid by cheque, else " "
    efectivo   TEXT,      -- amount paid in cash, else " " or ""
    rectifica  TEXT,      -- "0" / "1"
    estado     INTEGER,   -- 0 valid, 9 saved with inconsistencies
    cNumero    TEXT,
    PRIMARY KEY (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA)
);

CREATE TABLE DET (
    DOC_ID_D   TEXT COLLATE NOCASE NOT NULL,
    TIP_DOC_D  INTEGER NOT NULL,
    PERIODO    TEXT COLLATE NOCASE NOT NULL,
    FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    SEMANA     INTEGER NOT NULL DEFAULT 0,
    CASILLA    TEXT COLLATE NOCASE NOT NULL,  -- 3 digits ("005")
    I_VALOR    TEXT,
    idcasilla  TEXT,
    estado     INTEGER,
    cNumero    TEXT,
    PRIMARY KEY (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA)
);

-- Sent header: the CAB columns under the same names with CORREL after the key, then the
-- order number, the sending date, the sending's control value and the control number.
CREATE TABLE HCAB (
    DOC_ID_D   TEXT COLLATE NOCASE NOT NULL,
    TIP_DOC_D  INTEGER NOT NULL,
    PERIODO    TEXT COLLATE NOCASE NOT NULL,
    FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    SEMANA     INTEGER NOT NULL DEFAULT 0,
    CORREL     TEXT COLLATE NOCASE NOT NULL,
    fec_pro    TEXT,
    bcolibrad  TEXT,
    nrocheque  TEXT,
    cheque     TEXT,
    efectivo   TEXT,
    rectifica  TEXT,
    estado     INTEGER,   -- 1: listed for deletion
    NORDEN     TEXT,      -- order number, empty until registered
    FEC_ENV    TEXT,      -- sending date, dd/mm/yyyy
    CONTROL    TEXT,      -- control value of the sending
    cNumero    TEXT,
    PRIMARY KEY (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL)
);

CREATE TABLE HDET (
    DOC_ID_D   TEXT COLLATE NOCASE NOT NULL,
    TIP_DOC_D  INTEGER NOT NULL,
    PERIODO    TEXT COLLATE NOCASE NOT NULL,
    FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    SEMANA     INTEGER NOT NULL DEFAULT 0,
    CORREL     TEXT COLLATE NOCASE NOT NULL,
    CASILLA    TEXT COLLATE NOCASE NOT NULL,
    I_VALOR    TEXT,
    idcasilla  TEXT,
    estado     INTEGER,
    cNumero    TEXT,
    PRIMARY KEY (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA)
);

--------------------------------------------------------------------------------------------
-- Detail tables. Each block: working, stored, sent.
--------------------------------------------------------------------------------------------

-- Dividends received: one row per paying company and payment date.
CREATE TABLE TMP_F0915DIVID (
    num_ruc         TEXT COLLATE NOCASE NOT NULL,
    fec_retenida    TEXT COLLATE NOCASE NOT NULL,   -- dd/mm/yyyy
    des_entpagadora TEXT,
    mto_distribuido TEXT,
    mto_retenido    TEXT,
    PRIMARY KEY (num_ruc, fec_retenida)
);
CREATE TABLE F0915DIVIDEND (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    num_ruc         TEXT COLLATE NOCASE NOT NULL,
    fec_retenida    TEXT COLLATE NOCASE NOT NULL,
    des_entpagadora TEXT,
    mto_distribuido TEXT,
    mto_retenido    TEXT,
    cNumero         TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, num_ruc, fec_retenida)
);
CREATE TABLE HF0915DIVIDEND (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    num_ruc         TEXT COLLATE NOCASE NOT NULL,
    fec_retenida    TEXT COLLATE NOCASE NOT NULL,
    des_entpagadora TEXT,
    mto_distribuido TEXT,
    mto_retenido    TEXT,
    cNumero         TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, num_ruc, fec_retenida)
);

-- Investments in foreign companies; the three descriptions live only in the working table.
CREATE TABLE TMP_F0915EXTRA (
    des_emp_ext   TEXT COLLATE NOCASE NOT NULL,
    ind_pais      TEXT COLLATE NOCASE NOT NULL,   -- list 976
    ind_cargo     TEXT COLLATE NOCASE NOT NULL,   -- list 913
    ind_operacion TEXT COLLATE NOCASE NOT NULL,   -- list 919
    mto_saldo     TEXT,
    Des_pais      TEXT,
    Des_cargo     TEXT,
    Des_operacion TEXT,
    PRIMARY KEY (des_emp_ext, ind_pais, ind_cargo, ind_operacion)
);
CREATE TABLE F0915EXTRANJ (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    des_emp_ext   TEXT COLLATE NOCASE NOT NULL,
    ind_pais      TEXT COLLATE NOCASE NOT NULL,
    ind_cargo     TEXT COLLATE NOCASE NOT NULL,
    ind_operacion TEXT COLLATE NOCASE NOT NULL,
    mto_saldo     TEXT,
    cNumero       TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, des_emp_ext, ind_pais, ind_cargo, ind_operacion)
);
CREATE TABLE HF0915EXTRANJ (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    des_emp_ext   TEXT COLLATE NOCASE NOT NULL,
    ind_pais      TEXT COLLATE NOCASE NOT NULL,
    ind_cargo     TEXT COLLATE NOCASE NOT NULL,
    ind_operacion TEXT COLLATE NOCASE NOT NULL,
    mto_saldo     TEXT,
    cNumero       TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, des_emp_ext, ind_pais, ind_cargo, ind_operacion)
);

-- Investments in trusts, older layout (kept with old declarations; no window edits it).
-- Sixteen saved columns; the order of the settlor's and beneficiary's name parts is ours
-- (given name, first surname, second surname, joined name), the same in the three tables.
-- The four descriptions after them exist only in the working table.
CREATE TABLE TMP_F0915FIDEI (
    tip_doc_fde    INTEGER,
    num_doc_fde    TEXT COLLATE NOCASE,
    des_nombre_fde TEXT,
    des_apepat_fde TEXT,
    des_apemat_fde TEXT,
    des_razon_fde  TEXT,
    tip_empre_fdu  TEXT COLLATE NOCASE,   -- list 927
    des_empre_fdu  TEXT COLLATE NOCASE,
    tip_doc_ben    INTEGER,
    num_doc_ben    TEXT COLLATE NOCASE,
    des_nombre_ben TEXT,
    des_apepat_ben TEXT,
    des_apemat_ben TEXT,
    des_razon_ben  TEXT,
    tip_patri_fdei TEXT COLLATE NOCASE,   -- list 926
    mto_saldo      TEXT,
    des_empre_fdu2 TEXT,
    des_doc_ben    TEXT,
    des_patri_fdei TEXT,
    des_doc_fde    TEXT
);
CREATE UNIQUE INDEX TMP_F0915FIDEI_CLAVE ON TMP_F0915FIDEI (
    tip_doc_fde, num_doc_fde, tip_empre_fdu, trim(des_empre_fdu) COLLATE NOCASE,
    tip_doc_ben, num_doc_ben, tip_patri_fdei);
CREATE TABLE F0915FIDEICOM (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fde    INTEGER,
    num_doc_fde    TEXT COLLATE NOCASE,
    des_nombre_fde TEXT,
    des_apepat_fde TEXT,
    des_apemat_fde TEXT,
    des_razon_fde  TEXT,
    tip_empre_fdu  TEXT COLLATE NOCASE,
    des_empre_fdu  TEXT COLLATE NOCASE,
    tip_doc_ben    INTEGER,
    num_doc_ben    TEXT COLLATE NOCASE,
    des_nombre_ben TEXT,
    des_apepat_ben TEXT,
    des_apemat_ben TEXT,
    des_razon_ben  TEXT,
    tip_patri_fdei TEXT COLLATE NOCASE,
    mto_saldo      TEXT,
    cNumero        TEXT
);
CREATE UNIQUE INDEX F0915FIDEICOM_CLAVE ON F0915FIDEICOM (
    TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO,
    tip_doc_fde, num_doc_fde, tip_empre_fdu, trim(des_empre_fdu) COLLATE NOCASE,
    tip_doc_ben, num_doc_ben, tip_patri_fdei);
CREATE TABLE HF0915FIDEICOM (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fde    INTEGER,
    num_doc_fde    TEXT COLLATE NOCASE,
    des_nombre_fde TEXT,
    des_apepat_fde TEXT,
    des_apemat_fde TEXT,
    des_razon_fde  TEXT,
    tip_empre_fdu  TEXT COLLATE NOCASE,
    des_empre_fdu  TEXT COLLATE NOCASE,
    tip_doc_ben    INTEGER,
    num_doc_ben    TEXT COLLATE NOCASE,
    des_nombre_ben TEXT,
    des_apepat_ben TEXT,
    des_apemat_ben TEXT,
    des_razon_ben  TEXT,
    tip_patri_fdei TEXT COLLATE NOCASE,
    mto_saldo      TEXT,
    cNumero        TEXT
);
CREATE UNIQUE INDEX HF0915FIDEICOM_CLAVE ON HF0915FIDEICOM (
    TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL,
    tip_doc_fde, num_doc_fde, tip_empre_fdu, trim(des_empre_fdu) COLLATE NOCASE,
    tip_doc_ben, num_doc_ben, tip_patri_fdei);

-- Financial-transaction tax withheld by banks, older list: one row per entity.
CREATE TABLE TMP_F0941ITF (
    num_ruc      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    des_razon    TEXT,
    mto_retenido TEXT
);
CREATE TABLE F0941ITF (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    num_ruc      TEXT COLLATE NOCASE NOT NULL,
    des_razon    TEXT,
    mto_retenido TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, num_ruc)
);
CREATE TABLE HF0941ITF (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    num_ruc      TEXT COLLATE NOCASE NOT NULL,
    des_razon    TEXT,
    mto_retenido TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, num_ruc)
);

-- Withholdings of an older edition of the form, only carried along with the declaration.
CREATE TABLE TMP_F0941RET (
    CASILLA        TEXT COLLATE NOCASE,
    per_tributario TEXT COLLATE NOCASE,   -- yyyymm
    num_ruc        TEXT COLLATE NOCASE,
    des_razon      TEXT,
    mto_retenido   TEXT
);
CREATE TABLE F0941RET (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA        TEXT COLLATE NOCASE,
    per_tributario TEXT COLLATE NOCASE,
    num_ruc        TEXT COLLATE NOCASE,
    des_razon      TEXT,
    mto_retenido   TEXT,
    cNumero        TEXT
);
CREATE TABLE HF0941RET (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA        TEXT COLLATE NOCASE,
    per_tributario TEXT COLLATE NOCASE,
    num_ruc        TEXT COLLATE NOCASE,
    des_razon      TEXT,
    mto_retenido   TEXT,
    cNumero        TEXT
);

-- Monthly amounts of the payers of boxes 106, 108, 111, 129, 130, 131.
CREATE TABLE TMP_F0863DETRTA (
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret  INTEGER NOT NULL,
    num_ruc      TEXT COLLATE NOCASE NOT NULL,
    per_tri      TEXT COLLATE NOCASE NOT NULL,   -- yyyymm
    mto_retenido TEXT,
    ind_importa  TEXT,
    PRIMARY KEY (CASILLA, tip_doc_ret, num_ruc, per_tri)
);
CREATE TABLE F0863DETRTA (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret  INTEGER NOT NULL,
    num_ruc      TEXT COLLATE NOCASE NOT NULL,
    per_tri      TEXT COLLATE NOCASE NOT NULL,
    mto_retenido TEXT,
    ind_importa  TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_ruc, per_tri)
);
CREATE TABLE HF0863DETRTA (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret  INTEGER NOT NULL,
    num_ruc      TEXT COLLATE NOCASE NOT NULL,
    per_tri      TEXT COLLATE NOCASE NOT NULL,
    mto_retenido TEXT,
    ind_importa  TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, tip_doc_ret, num_ruc, per_tri)
);

-- Foreign-source tax credit (box 122): one row per country.
CREATE TABLE TMP_F0863FEXT (
    CASILLA      TEXT COLLATE NOCASE,
    cod_pais     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,   -- list 976
    mto_retenido TEXT
);
CREATE TABLE F0863FEXT (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE,
    cod_pais     TEXT COLLATE NOCASE NOT NULL,
    mto_retenido TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, cod_pais)
);
CREATE TABLE HF0863FEXT (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE,
    cod_pais     TEXT COLLATE NOCASE NOT NULL,
    mto_retenido TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, cod_pais)
);

-- Credits and incomes by legal norm (boxes 124, 132, 539, 540): one row per box, norm type
-- and norm number.
CREATE TABLE TMP_F0863NORMAS (
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_nor      INTEGER NOT NULL,               -- list 833
    Num_Nor      TEXT COLLATE NOCASE NOT NULL,
    Anno_Nor     TEXT COLLATE NOCASE,
    Art_Nor      TEXT COLLATE NOCASE,
    mto_retenido TEXT,
    PRIMARY KEY (CASILLA, tip_nor, Num_Nor)
);
CREATE TABLE F0863NORMAS (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_nor      INTEGER NOT NULL,
    Num_Nor      TEXT COLLATE NOCASE NOT NULL,
    Anno_Nor     TEXT COLLATE NOCASE,
    Art_Nor      TEXT COLLATE NOCASE,
    mto_retenido TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_nor, Num_Nor)
);
CREATE TABLE HF0863NORMAS (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_nor      INTEGER NOT NULL,
    Num_Nor      TEXT COLLATE NOCASE NOT NULL,
    Anno_Nor     TEXT COLLATE NOCASE,
    Art_Nor      TEXT COLLATE NOCASE,
    mto_retenido TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, tip_nor, Num_Nor)
);

-- Direct payments (boxes 128, 529, 133).
CREATE TABLE TMP_F0863PAGOS (
    CASILLA     TEXT COLLATE NOCASE NOT NULL,
    per_tri     TEXT COLLATE NOCASE NOT NULL,   -- yyyymm
    num_for     TEXT COLLATE NOCASE NOT NULL,   -- payment form, 4 digits
    num_ord     TEXT COLLATE NOCASE NOT NULL,   -- order number, digits without leading zeros
    fec_pago    TEXT,                           -- dd/mm/yyyy
    mto_trib    TEXT,
    mto_int     TEXT,
    mto_tot_pag TEXT,
    mto_gravado TEXT,
    ind_importa TEXT,
    PRIMARY KEY (CASILLA, per_tri, num_for, num_ord)
);
CREATE TABLE F0863PAGOS (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA     TEXT COLLATE NOCASE NOT NULL,
    per_tri     TEXT COLLATE NOCASE NOT NULL,
    num_for     TEXT COLLATE NOCASE NOT NULL,
    num_ord     TEXT COLLATE NOCASE NOT NULL,
    fec_pago    TEXT,
    mto_trib    TEXT,
    mto_int     TEXT,
    mto_tot_pag TEXT,
    mto_gravado TEXT,
    ind_importa TEXT,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord)
);
CREATE TABLE HF0863PAGOS (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA     TEXT COLLATE NOCASE NOT NULL,
    per_tri     TEXT COLLATE NOCASE NOT NULL,
    num_for     TEXT COLLATE NOCASE NOT NULL,
    num_ord     TEXT COLLATE NOCASE NOT NULL,
    fec_pago    TEXT,
    mto_trib    TEXT,
    mto_int     TEXT,
    mto_tot_pag TEXT,
    mto_gravado TEXT,
    ind_importa TEXT,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, per_tri, num_for, num_ord)
);

-- Payers, withholding agents, donees, banks and Amazon-region beneficiaries: one row per
-- box and document (and per date for the donations of box 519; every other box stores
-- "01/01/1899" as its date).
CREATE TABLE TMP_F0572RETCAB (
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret  INTEGER NOT NULL,
    num_doc_ret  TEXT COLLATE NOCASE NOT NULL,
    fec_donacion TEXT COLLATE NOCASE NOT NULL,   -- dd/mm/yyyy
    des_razon    TEXT,
    des_ape_pat  TEXT,
    des_ape_mat  TEXT,
    des_nombres  TEXT,
    mto_total    TEXT,
    ind_importa  TEXT,
    PRIMARY KEY (CASILLA, tip_doc_ret, num_doc_ret, fec_donacion)
);
CREATE TABLE F0572RETCAB (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret  INTEGER NOT NULL,
    num_doc_ret  TEXT COLLATE NOCASE NOT NULL,
    fec_donacion TEXT COLLATE NOCASE NOT NULL,
    des_razon    TEXT,
    des_ape_pat  TEXT,
    des_ape_mat  TEXT,
    des_nombres  TEXT,
    mto_total    TEXT,
    ind_importa  TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_doc_ret, fec_donacion)
);
CREATE TABLE HF0572RETCAB (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA      TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret  INTEGER NOT NULL,
    num_doc_ret  TEXT COLLATE NOCASE NOT NULL,
    fec_donacion TEXT COLLATE NOCASE NOT NULL,
    des_razon    TEXT,
    des_ape_pat  TEXT,
    des_ape_mat  TEXT,
    des_nombres  TEXT,
    mto_total    TEXT,
    ind_importa  TEXT,
    cNumero      TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, tip_doc_ret, num_doc_ret, fec_donacion)
);

-- Payment receipts of the box-107 payers.
CREATE TABLE TMP_F0863RETDET (
    CASILLA        TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret    INTEGER NOT NULL,
    num_doc_ret    TEXT COLLATE NOCASE NOT NULL,
    per_tri        TEXT COLLATE NOCASE NOT NULL,   -- yyyymm
    tip_cp         INTEGER NOT NULL,               -- list 233
    num_serie_cp   TEXT COLLATE NOCASE NOT NULL,
    num_cp         TEXT COLLATE NOCASE NOT NULL,
    fec_emision_cp TEXT COLLATE NOCASE NOT NULL,   -- dd/mm/yyyy
    mto_imp_cp     TEXT,
    ind_importa    TEXT,
    PRIMARY KEY (CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp)
);
CREATE TABLE F0863RETDET (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA        TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret    INTEGER NOT NULL,
    num_doc_ret    TEXT COLLATE NOCASE NOT NULL,
    per_tri        TEXT COLLATE NOCASE NOT NULL,
    tip_cp         INTEGER NOT NULL,
    num_serie_cp   TEXT COLLATE NOCASE NOT NULL,
    num_cp         TEXT COLLATE NOCASE NOT NULL,
    fec_emision_cp TEXT COLLATE NOCASE NOT NULL,
    mto_imp_cp     TEXT,
    ind_importa    TEXT,
    cNumero        TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_doc_ret, per_tri,
                 tip_cp, num_serie_cp, num_cp, fec_emision_cp)
);
CREATE TABLE HF0863RETDET (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA        TEXT COLLATE NOCASE NOT NULL,
    tip_doc_ret    INTEGER NOT NULL,
    num_doc_ret    TEXT COLLATE NOCASE NOT NULL,
    per_tri        TEXT COLLATE NOCASE NOT NULL,
    tip_cp         INTEGER NOT NULL,
    num_serie_cp   TEXT COLLATE NOCASE NOT NULL,
    num_cp         TEXT COLLATE NOCASE NOT NULL,
    fec_emision_cp TEXT COLLATE NOCASE NOT NULL,
    mto_imp_cp     TEXT,
    ind_importa    TEXT,
    cNumero        TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, tip_doc_ret, num_doc_ret, per_tri,
                 tip_cp, num_serie_cp, num_cp, fec_emision_cp)
);

-- Payments on account (box 127). A payment is one period, form and order number, whatever
-- the box.
CREATE TABLE TMP_F0863PAGCTA (
    CASILLA     TEXT COLLATE NOCASE,
    per_tri     TEXT COLLATE NOCASE NOT NULL,
    num_for     TEXT COLLATE NOCASE NOT NULL,
    num_ord     TEXT COLLATE NOCASE NOT NULL,
    fec_pago    TEXT,
    mto_sal     TEXT,
    mto_com     TEXT,
    mto_otr     TEXT,
    mto_sin_int TEXT,
    mto_trib    TEXT,
    mto_int     TEXT,
    mto_tot_pag TEXT,
    ind_importa TEXT,
    PRIMARY KEY (per_tri, num_for, num_ord)
);
CREATE TABLE F0863PAGCTA (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA     TEXT COLLATE NOCASE,
    per_tri     TEXT COLLATE NOCASE NOT NULL,
    num_for     TEXT COLLATE NOCASE NOT NULL,
    num_ord     TEXT COLLATE NOCASE NOT NULL,
    fec_pago    TEXT,
    mto_sal     TEXT,
    mto_com     TEXT,
    mto_otr     TEXT,
    mto_sin_int TEXT,
    mto_trib    TEXT,
    mto_int     TEXT,
    mto_tot_pag TEXT,
    ind_importa TEXT,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, per_tri, num_for, num_ord)
);
CREATE TABLE HF0863PAGCTA (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA     TEXT COLLATE NOCASE,
    per_tri     TEXT COLLATE NOCASE NOT NULL,
    num_for     TEXT COLLATE NOCASE NOT NULL,
    num_ord     TEXT COLLATE NOCASE NOT NULL,
    fec_pago    TEXT,
    mto_sal     TEXT,
    mto_com     TEXT,
    mto_otr     TEXT,
    mto_sin_int TEXT,
    mto_trib    TEXT,
    mto_int     TEXT,
    mto_tot_pag TEXT,
    ind_importa TEXT,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, per_tri, num_for, num_ord)
);

-- Co-owners and conjugal partnerships (at most 50): one row per document type and number.
CREATE TABLE TMP_F0863CONDOMI (
    tip_doc_con INTEGER NOT NULL,
    num_ruc     TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (tip_doc_con, num_ruc)
);
CREATE TABLE F0863CONDOMI (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    tip_doc_con INTEGER NOT NULL,
    num_ruc     TEXT COLLATE NOCASE NOT NULL,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_doc_con, num_ruc)
);
CREATE TABLE HF0863CONDOMI (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    tip_doc_con INTEGER NOT NULL,
    num_ruc     TEXT COLLATE NOCASE NOT NULL,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, tip_doc_con, num_ruc)
);

-- Investments in trusts. The two descriptions (of patrimony and trust type 7, "other")
-- stand before the balance and are saved like every other column.
CREATE TABLE TMP_F0863FIDEI (
    tip_doc_fiduciario     INTEGER NOT NULL,
    num_doc_fiduciario     TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fideicomitente INTEGER NOT NULL,
    num_doc_fideicomitente TEXT COLLATE NOCASE NOT NULL,
    tip_patrimonio         INTEGER NOT NULL,   -- list 678
    tip_fideicomiso        INTEGER NOT NULL,   -- list 679
    des_tip_patrimonio     TEXT,
    des_tip_fideicomiso    TEXT,
    mto_saldo              TEXT,
    PRIMARY KEY (tip_doc_fiduciario, num_doc_fiduciario, tip_doc_fideicomitente, num_doc_fideicomitente,
                 tip_patrimonio, tip_fideicomiso)
);
CREATE TABLE F0863FIDEI (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fiduciario     INTEGER NOT NULL,
    num_doc_fiduciario     TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fideicomitente INTEGER NOT NULL,
    num_doc_fideicomitente TEXT COLLATE NOCASE NOT NULL,
    tip_patrimonio         INTEGER NOT NULL,
    tip_fideicomiso        INTEGER NOT NULL,
    des_tip_patrimonio     TEXT,
    des_tip_fideicomiso    TEXT,
    mto_saldo              TEXT,
    cNumero                TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_doc_fiduciario, num_doc_fiduciario,
                 tip_doc_fideicomitente, num_doc_fideicomitente, tip_patrimonio, tip_fideicomiso)
);
CREATE TABLE HF0863FIDEI (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fiduciario     INTEGER NOT NULL,
    num_doc_fiduciario     TEXT COLLATE NOCASE NOT NULL,
    tip_doc_fideicomitente INTEGER NOT NULL,
    num_doc_fideicomitente TEXT COLLATE NOCASE NOT NULL,
    tip_patrimonio         INTEGER NOT NULL,
    tip_fideicomiso        INTEGER NOT NULL,
    des_tip_patrimonio     TEXT,
    des_tip_fideicomiso    TEXT,
    mto_saldo              TEXT,
    cNumero                TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, tip_doc_fiduciario, num_doc_fiduciario,
                 tip_doc_fideicomitente, num_doc_fideicomitente, tip_patrimonio, tip_fideicomiso)
);

-- Marker of a declaration filled from a personalised file: the declaration key only, no
-- control number, no sent twin.
CREATE TABLE TMP_F0863IMPORTA (
    TIP_DOC_D  INTEGER,
    DOC_ID_D   TEXT COLLATE NOCASE,
    PERIODO    TEXT COLLATE NOCASE,
    FORMULARIO TEXT COLLATE NOCASE
);
CREATE TABLE F0863IMPORTA (
    TIP_DOC_D  INTEGER,
    DOC_ID_D   TEXT COLLATE NOCASE,
    PERIODO    TEXT COLLATE NOCASE,
    FORMULARIO TEXT COLLATE NOCASE
);

-- Per-box counter of the generated document numbers ("C" and 7 digits).
CREATE TABLE TMP_F0572CORREL (
    CASILLA    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Num_Correl INTEGER
);
CREATE TABLE F0572CORREL (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA    TEXT COLLATE NOCASE NOT NULL,
    Num_Correl INTEGER,
    cNumero    TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA)
);
CREATE TABLE HF0572CORREL (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA    TEXT COLLATE NOCASE NOT NULL,
    Num_Correl INTEGER,
    cNumero    TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA)
);

-- Imported against declared totals, one row per box. Mto_declar is a number, or the empty
-- text when the box was blank at the save (hence NUMERIC: '' stays as it is).
CREATE TABLE TMP_F0572DIFCAS (
    CASILLA     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Mto_importa TEXT,
    Mto_declar  NUMERIC,
    Ind_diferen TEXT
);
CREATE TABLE F0572DIFCAS (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CASILLA     TEXT COLLATE NOCASE NOT NULL,
    Mto_importa TEXT,
    Mto_declar  NUMERIC,
    Ind_diferen TEXT,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA)
);
CREATE TABLE HF0572DIFCAS (
    TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
    PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL,
    CORREL TEXT COLLATE NOCASE NOT NULL,
    CASILLA     TEXT COLLATE NOCASE NOT NULL,
    Mto_importa TEXT,
    Mto_declar  NUMERIC,
    Ind_diferen TEXT,
    cNumero     TEXT,
    PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA)
);


--------------------------------------------------------------------------------------------
-- The support programs name a declaration by its document number as the command line
-- carries it, padded with blanks: they compare it without trailing blanks, and these
-- indexes let that comparison find the declaration's rows without reading the others.
--------------------------------------------------------------------------------------------
CREATE INDEX CAB_RUC ON CAB (rtrim(DOC_ID_D), TIP_DOC_D, PERIODO, FORMULARIO, SEMANA);
CREATE INDEX DET_RUC ON DET (rtrim(DOC_ID_D), PERIODO, FORMULARIO, CASILLA);
CREATE INDEX CONT_RUC ON CONT (rtrim(DOC_ID_D), TIP_DOC_D);
CREATE INDEX F0572RETCAB_RUC ON F0572RETCAB (rtrim(DOC_ID_D), TIP_DOC_D, PERIODO, FORMULARIO, CASILLA);
CREATE INDEX F0863FEXT_RUC ON F0863FEXT (rtrim(DOC_ID_D), TIP_DOC_D, PERIODO, FORMULARIO, CASILLA);
CREATE INDEX F0863NORMAS_RUC ON F0863NORMAS (rtrim(DOC_ID_D), TIP_DOC_D, PERIODO, FORMULARIO, CASILLA);
CREATE INDEX F0863PAGOS_RUC ON F0863PAGOS (rtrim(DOC_ID_D), TIP_DOC_D, PERIODO, FORMULARIO, CASILLA);
CREATE INDEX F0863PAGCTA_RUC ON F0863PAGCTA (rtrim(DOC_ID_D), TIP_DOC_D, PERIODO, FORMULARIO, CASILLA);

COMMIT;
