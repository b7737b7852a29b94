// TServicoAtividade: the activity detail of journal entries (LCTOATIVDIFERENC). Each side of an
// entry, its debit or its credit account, is shared among the company's activities by the
// account's apportionment rules (or those of the nearest synthetic account above it); the
// detail rows follow the entry when it is edited, redated or deleted.
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TnClientDataSet;
class TVornDMLctoCtb;
struct TValoresAntigosLctoCtb;

// One side of an entry.
struct TInfoLctoCtb
{
    int CodigoEmpresa = 0;
    qint64 ChaveLctoCtb = 0;
    QDate DataLctoCtb;
    qint64 ContaCtb = 0;
    QString ClassifConta;
    int NaturezaLctoCtb = 1;     // 1 debit, -1 credit
    Decimal ValorLcto;
};

// Origins of a detail row.
enum TnOrigemLctoAtiv : int { oaAutomatico = 1, oaDigitado = 2 };

// One detail row to write.
struct TLctoAtivDiferenc
{
    int CODIGOEMPRESA = 0;
    qint64 CHAVELCTOCTB = 0;
    qint64 CONTACTB = 0;
    qint64 CODIGOATIVDIF = 0;
    int NATURLCTOCTB = 1;
    QDate DATALCTOCTB;
    Decimal VALORLCTOATIV;
    int ORIGEMDADO = oaAutomatico;
};

// One rule of the company: the share of an account that goes to an activity, with the
// activity's validity (a null date reads as day 0).
struct TRegraAtividade
{
    qint64 ContaCtb = 0;
    int TipoConta = 0;
    QString ClassifConta;
    qint64 CodigoAtivDif = 0;
    Decimal Percentual;
    int CodigoEmpresa = 0;
    QDate DataInicial;
    QDate DataFinal;
    // The activity may be used on `data`.
    bool ValidaEm(const QDate& data) const;
};

// What the entry register knows of a row after its post: the new values and, on an edit,
// the old ones (0 or null when unknown). The company's activity options come with it.
struct TLctoCtbAtividades
{
    bool PodeLancarAtividade = false;
    bool UsaAtividades = false;
    QDate DataInicialAtividades;
    bool Inserido = true;              // false: an edit of a stored row
    int CodigoEmpresa = 0;
    qint64 ChaveLctoCtb = 0;
    QDate DataLctoCtb, DataLctoCtbOld;
    qint64 ContaCtbDeb = 0, ContaCtbDebOld = 0;
    qint64 ContaCtbCred = 0, ContaCtbCredOld = 0;
    Decimal ValorLctoCtb, ValorLctoCtbOld;
};

class TServicoAtividade
{
public:
    TServicoAtividade() = delete;

    // Whether the side's account, or the nearest synthetic account above it, has rules; the
    // rules found become the current ones (GetAtividades, RegrasAtuais).
    static bool ProcurarClassif(const TInfoLctoCtb& info);
    // The ancestor search within the company last loaded.
    static bool ProcurarClassif(const QString& classificacao);
    // A copy of the current rules (CONTACTB, TIPOCONTA, CLASSIFCONTA, CODIGOATIVDIF,
    // PERCENTUAL, CODIGOEMPRESA, DATAINICIAL, DATAFINAL); the caller owns it.
    static std::unique_ptr<TnClientDataSet> GetAtividades();
    static const std::vector<TRegraAtividade>& RegrasAtuais();

    // Shares of `valor` by these percentages, rounded to the cent; the rounding remainder
    // goes to the largest share, so they total valor x (sum of percentages) / 100 exactly.
    static std::vector<Decimal> Ratear(const Decimal& valor, const std::vector<Decimal>& percentuais);

    // Writes the automatic rows of the side (rules above 0 valid on the entry date), in one
    // transaction; activities the side already details are left as they are.
    static void GerarLancamentosAutomaticos(const TInfoLctoCtb& info);
    // Deletes the side's rows of the activities its rules share it with.
    static void ExcluirLancamentosAutomaticos(const TInfoLctoCtb& info);
    // Deletes every row of the side (entry and nature), typed ones too.
    static void ExcluirLancamentos(const TInfoLctoCtb& info);
    // Moves every row of the entry to the side's date.
    static void AlterarDataLcto(const TInfoLctoCtb& info);
    // Moves the rows of every entry of a transaction to a date (whole-transaction redate).
    static void AlterarDataTransacao(int codigoEmpresa, qint64 transCtb, const QDate& data);
    // Deletes every row of an entry (the entry itself is deleted).
    static void ExcluirLancamentosLctoCtb(int codigoEmpresa, qint64 chaveLctoCtb);
    // Drops the rules cache (after rules or activities change).
    static void LimparDados();

    // After a post of an entry row: redates its rows when the date changed and, for each side
    // that is new or whose account or value changed, regenerates the automatic rows; typed
    // rows are kept (they follow the side to a new account). Answers the sides that have
    // rules, for the screen to open their detail.
    static std::vector<TInfoLctoCtb> ProcessarAtividades(const TLctoCtbAtividades& lcto);
    // The same from the entry register's current row, its options and the values the row had
    // before an edit (all zero / null for a new row: a stored row always has a date).
    static std::vector<TInfoLctoCtb> ProcessarAtividades(TVornDMLctoCtb& lcto, const TValoresAntigosLctoCtb& antigos);

    // The side as the register fills it: classification read from the company's chart.
    static TInfoLctoCtb InfoLado(int codigoEmpresa, qint64 chaveLctoCtb, const QDate& data, qint64 conta,
                                 int natureza, const Decimal& valor);
};
