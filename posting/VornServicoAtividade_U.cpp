// Activity detail of entry sides: the company's rules (cached per company), the automatic
// split of a side, its deletes and redates, and what follows a post of an entry row.
#include "posting/VornServicoAtividade_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornGerencialLctoCtb_U.h"

#include <QSet>

using Nutilproduto::Executar;
using Nutilproduto::PegarLinhas;

namespace {

// The rules of one company and the range of the last search.
struct TCacheRegras
{
    // Tells "not loaded yet" from "loaded, but the company has no rules", so a company without
    // rules is not queried again at each search.
    bool carregado = false;
    int empresa = 0;
    std::vector<TRegraAtividade> regras;   // ordered by classification
    // Holds copies of the rules found, and is emptied at the start of each search, so a failed
    // search leaves it empty.
    std::vector<TRegraAtividade> faixa;
};

// One cache for the whole program, holding one company at a time: work that alternates between two
// companies reloads the rules at each switch.
TCacheRegras& Cache()
{
    static TCacheRegras cache;
    return cache;
}

void CarregarRegras(int empresa)
{
    TCacheRegras& c = Cache();
    // Rules changed in the database are not seen while the same company stays loaded; LimparDados
    // forces the next search to read them again.
    if (c.carregado && c.empresa == empresa)
        return;
    c.regras.clear();
    c.faixa.clear();
    // The order matters beyond display: among equal percentages, Ratear gives the rounding
    // difference to the first, which for one account is the lowest activity code.
    const auto linhas = PegarLinhas(
        QStringLiteral("select distinct P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, R.CODIGOATIVDIF, R.PERCENTUAL, "
                       "R.CODIGOEMPRESA, A.DATAINICIAL, A.DATAFINAL "
                       "from ATIVDIFERENCPLESPECRATEIO R "
                       "join ATIVDIFERENC A on A.CODIGOEMPRESA = R.CODIGOEMPRESA and A.CODIGOATIVDIF = R.CODIGOATIVDIF "
                       "join PLANOESPEC P on P.CODIGOEMPRESA = R.CODIGOEMPRESA and P.CONTACTB = R.CONTACTB "
                       "where R.CODIGOEMPRESA = ? order by P.CLASSIFCONTA, R.CODIGOATIVDIF"),
        {empresa});
    for (const QVariantList& l : linhas) {
        TRegraAtividade r;
        r.ContaCtb = Nutilproduto::ParaInt64(l.value(0));
        r.TipoConta = int(Nutilproduto::ParaInt64(l.value(1)));
        // Trimmed because the search compares classifications for exact equality, and padding
        // would make equal ones differ.
        r.ClassifConta = l.value(2).toString().trimmed();
        r.CodigoAtivDif = Nutilproduto::ParaInt64(l.value(3));
        r.Percentual = Decimal::FromVariant(l.value(4)).Round(2);
        r.CodigoEmpresa = int(Nutilproduto::ParaInt64(l.value(5)));
        r.DataInicial = Nutilproduto::ParaData(l.value(6));
        r.DataFinal = Nutilproduto::ParaData(l.value(7));
        c.regras.push_back(r);
    }
    c.empresa = empresa;
    c.carregado = true;
}

// Rules of the side that generate rows: above 0 and valid on the entry date.
std::vector<TRegraAtividade> RegrasGeradoras(const TInfoLctoCtb& info)
{
    std::vector<TRegraAtividade> r;
    // The search fills the range that RegrasAtuais returns, so it has to run first. The result is
    // a copy, which later searches cannot change.
    if (!TServicoAtividade::ProcurarClassif(info))
        return r;
    for (const TRegraAtividade& regra : TServicoAtividade::RegrasAtuais())
        if (regra.Percentual > Decimal() && regra.ValidaEm(info.DataLctoCtb))
            r.push_back(regra);
    return r;
}

// The order of the values must follow the three placeholders of kWhereLado. Callers add further
// values before or after them to suit their own statement.
QVariantList ChaveLado(const TInfoLctoCtb& info)
{
    return {info.CodigoEmpresa, info.ChaveLctoCtb, info.NaturezaLctoCtb};
}

const QString kWhereLado = QStringLiteral(" where CODIGOEMPRESA = ? and CHAVELCTOCTB = ? and NATURLCTOCTB = ?");

} // namespace

bool TRegraAtividade::ValidaEm(const QDate& data) const
{
    // a null date on either side reads as day 0
    const bool inicioOk = !DataInicial.isValid() || (data.isValid() && DataInicial <= data);
    // The two limits treat null differently. A null start leaves the period open, while a null end
    // accepts only an entry that has no date either. A rule with no start and an end of 2024-12-31
    // is valid for 2024-05-10; without the end it is not.
    const bool fimOk = DataFinal.isValid() && (!data.isValid() || DataFinal >= data);
    return inicioOk && fimOk;
}

// Looks for rules set on the account itself and, only if there are none, on the accounts above it
// in the classification. The outcome is left in the cache for RegrasAtuais; a blank classification
// finds nothing, even when the account has rules.
bool TServicoAtividade::ProcurarClassif(const TInfoLctoCtb& info)
{
    TCacheRegras& c = Cache();
    c.faixa.clear();
    if (info.ClassifConta.trimmed().isEmpty())
        return false;
    CarregarRegras(info.CodigoEmpresa);
    for (const TRegraAtividade& r : c.regras)
        if (r.ContaCtb == info.ContaCtb)
            c.faixa.push_back(r);
    if (!c.faixa.empty())
        return true;
    // Starts one level up, because the account's own level has just been tried by account number.
    return ProcurarClassif(Wosfuncoes_u::RetirarUltimoNivelClassificacao(info.ClassifConta.trimmed()));
}

// Needs rules already loaded and searches those of whichever company is in the cache; it does not
// load any itself.
bool TServicoAtividade::ProcurarClassif(const QString& classificacao)
{
    TCacheRegras& c = Cache();
    c.faixa.clear();
    if (!c.carregado)
        return false;
    // Climbs one level per turn and stops at the first that has rules, so the nearest level wins
    // and levels are never mixed. With rules on both 1.1 and 1, an account under 1.1 gets only
    // those of 1.1. The loop ends when no level is left.
    for (QString classif = classificacao.trimmed(); !classif.isEmpty();
         classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif)) {
        // While climbing, only rules of accounts with TipoConta 1 count; the match by account
        // number has no such condition.
        for (const TRegraAtividade& r : c.regras)
            if (r.TipoConta == 1 && r.ClassifConta == classif)
                c.faixa.push_back(r);
        if (!c.faixa.empty())
            return true;
    }
    return false;
}

// Refers to the cache itself: the next search or LimparDados changes what the caller sees, so copy
// it if it must last.
const std::vector<TRegraAtividade>& TServicoAtividade::RegrasAtuais()
{
    return Cache().faixa;
}

std::unique_ptr<TnClientDataSet> TServicoAtividade::GetAtividades()
{
    auto ds = std::make_unique<TnClientDataSet>();
    ds->AddField(QStringLiteral("CONTACTB"), ftLargeint);
    ds->AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
    ds->AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
    ds->AddField(QStringLiteral("CODIGOATIVDIF"), ftLargeint);
    ds->AddField(QStringLiteral("PERCENTUAL"), ftFMTBcd, 2, false, 18);
    ds->AddField(QStringLiteral("CODIGOEMPRESA"), ftSmallint);
    ds->AddField(QStringLiteral("DATAINICIAL"), ftDate);
    ds->AddField(QStringLiteral("DATAFINAL"), ftDate);
    ds->CreateDataSet();
    for (const TRegraAtividade& r : Cache().faixa) {
        ds->Append();
        ds->FieldByName(QStringLiteral("CONTACTB"))->SetAsLargeInt(r.ContaCtb);
        ds->FieldByName(QStringLiteral("TIPOCONTA"))->SetAsInteger(r.TipoConta);
        ds->FieldByName(QStringLiteral("CLASSIFCONTA"))->SetAsString(r.ClassifConta);
        ds->FieldByName(QStringLiteral("CODIGOATIVDIF"))->SetAsLargeInt(r.CodigoAtivDif);
        ds->FieldByName(QStringLiteral("PERCENTUAL"))->SetAsDecimal(r.Percentual);
        ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(r.CodigoEmpresa);
        // A missing limit stays null in the dataset, which keeps it distinct from a real date.
        if (r.DataInicial.isValid())
            ds->FieldByName(QStringLiteral("DATAINICIAL"))->SetAsDate(r.DataInicial);
        if (r.DataFinal.isValid())
            ds->FieldByName(QStringLiteral("DATAFINAL"))->SetAsDate(r.DataFinal);
        ds->Post();
    }
    // Makes the appended rows the dataset's starting state, so they do not count as pending
    // inserts.
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

// Rounds each part by itself and then puts the difference on the largest percentage, so that the
// parts add up to the rounded total. With cents, 10.00 at 33.33, 33.33 and 33.34 gives 3.33 three
// times, or 9.99; the missing 0.01 goes to the third, which becomes 3.34.
std::vector<Decimal> TServicoAtividade::Ratear(const Decimal& valor, const std::vector<Decimal>& percentuais)
{
    std::vector<Decimal> partes;
    partes.reserve(percentuais.size());
    Decimal soma, somaPercentuais;
    size_t maior = 0;
    for (size_t i = 0; i < percentuais.size(); ++i) {
        partes.push_back(Nutil::RoundValor(Decimal::Div(valor * percentuais[i], Decimal(100))));
        soma += partes.back();
        somaPercentuais += percentuais[i];
        // Strictly greater, so the first of equal percentages takes the difference.
        if (percentuais[i] > percentuais[maior])
            maior = i;
    }
    // The target uses the sum of the percentages, not 100: rules adding up to 60 split 60% of the
    // value. The test also keeps an empty list from being indexed.
    if (!partes.empty())
        partes[maior] += Nutil::RoundValor(Decimal::Div(valor * somaPercentuais, Decimal(100))) - soma;
    return partes;
}

void TServicoAtividade::GerarLancamentosAutomaticos(const TInfoLctoCtb& info)
{
    std::vector<TRegraAtividade> regras = RegrasGeradoras(info);
    if (regras.empty())
        return;
    GuardaTransacao transacao(ConexaoHost());
    // activities the side already details (typed rows) keep their rows
    QSet<qint64> existentes;
    for (const QVariantList& l :
         PegarLinhas(QStringLiteral("select CODIGOATIVDIF from LCTOATIVDIFERENC") + kWhereLado, ChaveLado(info)))
        existentes.insert(Nutilproduto::ParaInt64(l.value(0)));
    // The dropped rules' share is not passed on. With rules of 60 and 40 and the second activity
    // already detailed, a value of 100.00 yields one new row of 60.00.
    std::erase_if(regras, [&](const TRegraAtividade& r) { return existentes.contains(r.CodigoAtivDif); });
    std::vector<Decimal> percentuais;
    for (const TRegraAtividade& r : regras)
        percentuais.push_back(r.Percentual);
    const std::vector<Decimal> partes = Ratear(info.ValorLcto, percentuais);
    for (size_t i = 0; i < regras.size(); ++i) {
        // Small values can round to nothing, such as 1% of 0.01, and such a part gets no row.
        if (partes[i].IsZero())
            continue;
        // The row takes the entry's own account, even when the rule was found on a higher one. The
        // automatic origin is what later lets ProcessarAtividades remove these rows and leave
        // typed ones.
        const TLctoAtivDiferenc l{info.CodigoEmpresa, info.ChaveLctoCtb, info.ContaCtb, regras[i].CodigoAtivDif,
                                  info.NaturezaLctoCtb, info.DataLctoCtb, partes[i], oaAutomatico};
        Executar(QStringLiteral("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, CODIGOATIVDIF, "
                                "NATURLCTOCTB, DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.CODIGOEMPRESA, l.CHAVELCTOCTB, l.CONTACTB, l.CODIGOATIVDIF, l.NATURLCTOCTB, l.DATALCTOCTB,
                  l.VALORLCTOATIV, l.ORIGEMDADO});
    }
    transacao.Commit();
}

void TServicoAtividade::ExcluirLancamentosAutomaticos(const TInfoLctoCtb& info)
{
    if (!ProcurarClassif(info))
        return;
    QStringList marcas;
    QVariantList params = ChaveLado(info);
    // Rows are picked by the activity codes of the rules that apply now; neither ORIGEMDADO nor
    // the rules' dates are looked at.
    for (const TRegraAtividade& r : RegrasAtuais())
        if (r.Percentual > Decimal()) {
            marcas << QStringLiteral("?");
            params << r.CodigoAtivDif;
        }
    // An empty "in ()" is not valid SQL in most databases, so with no codes nothing is run.
    if (marcas.isEmpty())
        return;
    Executar(QStringLiteral("delete from LCTOATIVDIFERENC") + kWhereLado + QStringLiteral(" and CODIGOATIVDIF in (") +
                 marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
             params);
}

void TServicoAtividade::ExcluirLancamentos(const TInfoLctoCtb& info)
{
    Executar(QStringLiteral("delete from LCTOATIVDIFERENC") + kWhereLado, ChaveLado(info));
}

// Covers both sides of the entry, as there is no condition on NATURLCTOCTB. Only company, key and
// date are read, so a partly filled info is enough.
void TServicoAtividade::AlterarDataLcto(const TInfoLctoCtb& info)
{
    Executar(QStringLiteral("update LCTOATIVDIFERENC set DATALCTOCTB = ? where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
             {info.DataLctoCtb, info.CodigoEmpresa, info.ChaveLctoCtb});
}

void TServicoAtividade::AlterarDataTransacao(int codigoEmpresa, qint64 transCtb, const QDate& data)
{
    // The company appears twice because placeholders are filled by position: once for the detail
    // rows and once for the entries of the transaction.
    Executar(QStringLiteral("update LCTOATIVDIFERENC set DATALCTOCTB = ? where CODIGOEMPRESA = ? and CHAVELCTOCTB in "
                            "(select L.CHAVELCTOCTB from LCTOCTB L where L.CODIGOEMPRESA = ? and L.TRANSCTB = ?)"),
             {data, codigoEmpresa, codigoEmpresa, transCtb});
}

void TServicoAtividade::ExcluirLancamentosLctoCtb(int codigoEmpresa, qint64 chaveLctoCtb)
{
    Executar(QStringLiteral("delete from LCTOATIVDIFERENC where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
             {codigoEmpresa, chaveLctoCtb});
}

void TServicoAtividade::LimparDados()
{
    // Also empties the range of the last search and the loaded mark, so the search by
    // classification alone returns false until a search by entry side loads rules again.
    Cache() = TCacheRegras();
}

TInfoLctoCtb TServicoAtividade::InfoLado(int codigoEmpresa, qint64 chaveLctoCtb, const QDate& data, qint64 conta,
                                         int natureza, const Decimal& valor)
{
    TInfoLctoCtb info{codigoEmpresa, chaveLctoCtb, data, conta, QString(), natureza, valor};
    // Account 0 means that the side is unused. Its classification stays blank, which makes
    // ProcurarClassif return false for it.
    if (conta != 0)
        info.ClassifConta = Nutilproduto::PegarValor(
            QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
            {codigoEmpresa, conta}).toString().trimmed();
    return info;
}

// Brings the detail rows of both sides in line with a posted entry and returns the sides that have
// rules. For an edit the order is redate, remove automatic rows, move or delete the typed ones,
// then split again. Changing a value from 100.00 to 150.00 with rules of 60 and 40 replaces rows
// of 60.00 and 40.00 by 90.00 and 60.00.
std::vector<TInfoLctoCtb> TServicoAtividade::ProcessarAtividades(const TLctoCtbAtividades& lcto)
{
    std::vector<TInfoLctoCtb> comRegras;
    if (!lcto.PodeLancarAtividade || !lcto.UsaAtividades || lcto.ChaveLctoCtb == 0)
        return comRegras;
    // With a start date set, an entry without a date counts as earlier and is left alone.
    if (lcto.DataInicialAtividades.isValid() &&
        (!lcto.DataLctoCtb.isValid() || lcto.DataLctoCtb < lcto.DataInicialAtividades))
        return comRegras;
    GuardaTransacao transacao(ConexaoHost());
    const bool edicao = !lcto.Inserido;
    // Runs before the sides are handled, so rows that stay get the new date too. A change of date
    // alone goes no further: the split is not made again.
    if (edicao && lcto.DataLctoCtbOld.isValid() && lcto.DataLctoCtbOld != lcto.DataLctoCtb)
        AlterarDataLcto(TInfoLctoCtb{lcto.CodigoEmpresa, lcto.ChaveLctoCtb, lcto.DataLctoCtb});
    const bool alterouValor = edicao && lcto.ValorLctoCtbOld != lcto.ValorLctoCtb;
    struct Lado { int natureza; qint64 conta, contaOld; };
    for (const Lado& lado : {Lado{1, lcto.ContaCtbDeb, lcto.ContaCtbDebOld}, Lado{-1, lcto.ContaCtbCred, lcto.ContaCtbCredOld}}) {
        const TInfoLctoCtb info = InfoLado(lcto.CodigoEmpresa, lcto.ChaveLctoCtb, lcto.DataLctoCtb, lado.conta,
                                           lado.natureza, lcto.ValorLctoCtb);
        const bool alterouConta = edicao && lado.contaOld != lado.conta;
        if (edicao && (alterouConta || alterouValor)) {
            // automatic rows are redone; typed ones stay with the side
            Executar(QStringLiteral("delete from LCTOATIVDIFERENC") + kWhereLado + QStringLiteral(" and ORIGEMDADO = ?"),
                     ChaveLado(info) << int(oaAutomatico));
            // With the account removed, the typed rows have no side to belong to and go as well.
            // With another account they stay and only their CONTACTB changes.
            if (alterouConta && lado.conta == 0)
                ExcluirLancamentos(info);
            else if (alterouConta)
                Executar(QStringLiteral("update LCTOATIVDIFERENC set CONTACTB = ?") + kWhereLado,
                         QVariantList{lado.conta} << ChaveLado(info));
        }
        if (lado.conta != 0 && (lcto.Inserido || alterouConta || alterouValor))
            GerarLancamentosAutomaticos(info);
        // Wider than the rules that generate rows: a side is also returned when its rules have
        // percentage 0 or are out of date on the entry's day.
        if (lado.conta != 0 && ProcurarClassif(info))
            comRegras.push_back(info);
    }
    transacao.Commit();
    return comRegras;
}

std::vector<TInfoLctoCtb> TServicoAtividade::ProcessarAtividades(TVornDMLctoCtb& lcto, const TValoresAntigosLctoCtb& antigos)
{
    // A null old date is the sign of an insert, so callers editing an entry must fill it in.
    const bool inserido = !antigos.DataLctoCtb.isValid();
    TLctoCtbAtividades l;
    l.PodeLancarAtividade = lcto.PodeLancarAtividade();
    if (!l.PodeLancarAtividade)
        return {};
    l.UsaAtividades = lcto.GetUsaAtividades();
    l.DataInicialAtividades = lcto.GetDataInicialAtividades();
    l.Inserido = inserido;
    l.CodigoEmpresa = lcto.Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    l.ChaveLctoCtb = lcto.Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    l.DataLctoCtb = lcto.Campo(QStringLiteral("DATALCTOCTB"))->AsDate();
    l.ContaCtbDeb = lcto.Campo(QStringLiteral("CONTACTBDEB"))->AsLargeInt();
    l.ContaCtbCred = lcto.Campo(QStringLiteral("CONTACTBCRED"))->AsLargeInt();
    l.ValorLctoCtb = lcto.Campo(QStringLiteral("VALORLCTOCTB"))->AsDecimal();
    // On an insert the old values keep their defaults, and the method called below compares them
    // only for edits.
    if (!inserido) {
        l.DataLctoCtbOld = antigos.DataLctoCtb;
        l.ContaCtbDebOld = antigos.ContaCtbDeb;
        l.ContaCtbCredOld = antigos.ContaCtbCred;
        l.ValorLctoCtbOld = antigos.ValorLctoCtb;
    }
    return ProcessarAtividades(l);
}
