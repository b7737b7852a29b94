// The company chart's configuration as the registers read it (TCfgPlanoEspec: group masks,
// natures and types, the standard-plan and customer/supplier account intervals) and the
// accounting statements of a plan (TnUtilDemonstContabil: which of the seven statements a
// plan uses, under which code, and which group types each statement takes).
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Snapshot of a company's chart configuration (or of a standard plan's). Without a CFGPLANOESPEC
// (CFGPLANOPADRAO) row the three group lists are empty; intervals without a standard plan or
// group are 0..0.
struct TCfgPlanoEspec
{
    int CodigoEmpresa = 0;
    bool Existe = false;              // the company has its CFGPLANOESPEC row
    bool UsaPlanoPadrao = false;      // CFGEMPRESACTB.CODIGOPADRAO is filled
    int CodigoPadrao = 0;
    QStringList MascGrupos;           // 9 masks (index 0 = group 1), "" when not recorded
    QList<int> NatuGrupos;            // 9 natures 1/-1, 0 when not recorded
    QList<int> TipoGrupos;            // 9 group types 1 asset, 2 liability, 3 statement; 0 not recorded
    qint64 IntervaloMin = 0, IntervaloMax = 0;          // standard accounts (CFGPLANOPADRAO)
    qint64 IntervaloMinCli = 0, IntervaloMaxCli = 0;    // customer accounts (GRUPESSOA)
    qint64 IntervaloMinFor = 0, IntervaloMaxFor = 0;    // supplier accounts
    int CodigoGrupessoa = 0;
    QString ClassifCli, ClassifFor;

    // Mask, nature and type of group 1..9; "" / 0 outside or when not configured.
    QString Mascara(int grupo) const;
    int Natureza(int grupo) const;
    int TipoGrupo(int grupo) const;
};

// Reads the company's configuration into `cfg` (replacing what it held).
void PegarDadosCfgPlanoEspec(int codigoEmpresa, TCfgPlanoEspec& cfg);
// Reads a standard plan's configuration: its range, masks, natures and types (Existe and
// UsaPlanoPadrao when the plan has its CFGPLANOPADRAO row; no person-group intervals).
void PegarDadosCfgPlanoPadrao(int codigoPadrao, TCfgPlanoEspec& cfg);

// The seven statements, in the order they are always handled.
enum class TTipoDemonstracao : int { DRE, DRA, DOAR, DVA, DFCD, DFCI, DLPA };
constexpr int QtdDemonstracoes = 7;

class TnDMClientDataSet;

class TnUtilDemonstContabil
{
public:
    static const std::array<TTipoDemonstracao, QtdDemonstracoes>& Todas();
    // "DRE", "DRA", ...: suffix of the CODIGO.../CONTA... columns.
    static QString Sigla(TTipoDemonstracao t);
    // "CODIGODRE" / "CONTADRE" ...: the statement's plan-code and line columns.
    static QString ColunaCodigo(TTipoDemonstracao t) { return QStringLiteral("CODIGO") + Sigla(t); }
    static QString ColunaConta(TTipoDemonstracao t) { return QStringLiteral("CONTA") + Sigla(t); }
    // Name shown in messages ("Demonstração do Resultado do Exercício (DRE)").
    static QString Nome(TTipoDemonstracao t);
    // "ntdDRE", ... as the field functions name them; false when the text is none of them.
    static bool PorNome(const QString& nome, TTipoDemonstracao& t);
    // Whether the statement takes accounts of a group type (1 asset, 2 liability, 3 statement):
    // DRE, DRA and DVA take statement groups; DOAR, DFCD and DFCI asset and liability groups;
    // DLPA liability (equity) groups. Any other type is refused.
    static bool AceitaTipoGrupo(TTipoDemonstracao t, int tipoGrupo);
    // Statement options as the plan transport numbers them: 1 DRE, 2 DOAR, 3 DVA, 4 DFCD, 5 DFCI,
    // 6 DLPA. False for any other number.
    static bool PorOpcao(int opcao, TTipoDemonstracao& t);
    // The statement's suffix ("DRE", ...) of an option; "" for an unknown option.
    static QString Demonstrativo(int opcao);
    // The group-type test of an option's statement (AceitaTipoGrupo); refuses every type for an
    // unknown option.
    static std::function<bool(int tipoGrupo)> PegarComparador(int opcao);

    // Reads the statement codes and group types of a company's chart configuration / a standard plan.
    void AtualizarDemonstrativosPlanoEspec(int codigoEmpresa);
    void AtualizarDemonstrativosPlanoPadrao(int codigoPadrao);

    bool UsaDemonst(TTipoDemonstracao t) const { return CodigoDemonst(t) != 0; }
    int CodigoDemonst(TTipoDemonstracao t) const { return m_codigos[int(t)]; }
    // Group type of the classification's group (-1 when it names no group or none is recorded).
    int TipoGrupo(const QString& classificacao) const;
    // The statement takes the group type of the classification.
    bool Compare(TTipoDemonstracao t, const QString& classificacao) const;
    bool CompareDRE(const QString& c) const { return Compare(TTipoDemonstracao::DRE, c); }
    bool CompareDRA(const QString& c) const { return Compare(TTipoDemonstracao::DRA, c); }
    bool CompareDOAR(const QString& c) const { return Compare(TTipoDemonstracao::DOAR, c); }
    bool CompareDVA(const QString& c) const { return Compare(TTipoDemonstracao::DVA, c); }
    bool CompareDFCD(const QString& c) const { return Compare(TTipoDemonstracao::DFCD, c); }
    bool CompareDFCI(const QString& c) const { return Compare(TTipoDemonstracao::DFCI, c); }
    bool CompareDLPA(const QString& c) const { return Compare(TTipoDemonstracao::DLPA, c); }
    // Lays the statements read on the current row of a chart register: a statement the plan uses
    // gets its code (and loses a line whose group type it does not take); the others are cleared.
    void AplicarNaConta(TnDMClientDataSet& cadastro, const QString& classificacao) const;
    // Refuses on the current row of a chart register a statement code other than the plan's, and
    // a statement line that is not a normal line of that statement (EnField on the line).
    void ValidarNaConta(TnDMClientDataSet& cadastro) const;

    // Taxation regime of the company on a date (host/docs/demonstracoes-regime.md).
    enum class TRegime { Indefinido, SimplesNacional, LucroPresumido, LucroReal };
    void CarregarRegimeEmpresa(int codigoEmpresa, const QDate& data, const QList<int>& estabs = {});
    TRegime Regime() const { return m_regime; }
    void SetRegime(TRegime r) { m_regime = r; }
    // A line's print rule (IMPRIMIRCONTADRE 1..7) on its value and movement flag.
    static bool PossoImprimirPeloSaldo(int imprimir, const Decimal& saldo, int movimento);
    // Whether a value counts in the totals: CALCULARCONTADRE 1 always, 2 only when printed.
    static bool PossoCalcularEImpirmirPeloSaldo(int imprimir, int calcular, const Decimal& saldo);
    // A line's rule by regime (IMPCONTADREREGIME 1..7) on the loaded regime.
    bool PossoImprimirPeloRegime(int impRegime) const;

private:
    void Ler(const QString& tabela, const QString& chave, int codigo);
    std::array<int, QtdDemonstracoes> m_codigos{};
    std::array<int, 9> m_tipos{};
    TRegime m_regime = TRegime::Indefinido;
};
