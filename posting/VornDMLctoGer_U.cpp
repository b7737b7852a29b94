// Managerial split of journal entries: the rows of one entry side over cost centres, the
// automatic apportionment by the account's rules with the cents spread so the split totals
// the side's value, and the walks the entry register runs when an entry changes.
#include "posting/VornDMLctoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <algorithm>

namespace {

// One cent is both the least amount an automatic row may receive and the step by which the
// rounding residue is handed out.
const Decimal kCentavo = Decimal::FromText(u"0.01");
const Decimal kCem(100);

// An unset variant and a typed database null both count as missing, so callers need a single test
// for a column or a lookup that brought nothing.
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

QDate ParaData(const QVariant& v) { return Nulo(v) ? QDate() : Nutilproduto::ParaData(v); }

TnCampoCadastro Campo(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

// The key is company, entry, side and cost centre; the account is outside it. A side therefore
// holds at most one row per cost centre, which is why the split skips centres that already have a
// row and why the import insert locates by these four fields before appending.
TnDescricaoCadastro DescricaoLctoGer()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOGER");
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO");
    d.ordem = QStringLiteral("CodigoEmpresa,ChaveLctoCtb,NaturLctoCtb,CodigoCentroCusto");
    d.caption = QStringLiteral("Lançamentos Gerenciais");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.cadCons = QStringLiteral("TVornDCLctoGer");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.menu.categoria = QStringLiteral("02 Movimentos");
    d.menu.caption = QStringLiteral("Lançamentos Gerenciais");
    d.menu.indice = 1;
    d.menu.pacote = QStringLiteral("Entry");
    auto& c = d.campos;
    c.push_back(Campo("CODIGOEMPRESA", ftSmallint).Requerido().Oculto());
    c.push_back(Campo("CHAVELCTOCTB", ftInteger).Requerido().Oculto());
    c.push_back(Campo("NATURLCTOCTB", ftSmallint, 0, "Natureza").Requerido().Oculto()
                    .Itens(QStringLiteral("Débito=1;Crédito=-1")).Hint(QStringLiteral("Natureza do lançamento contábil")));
    c.push_back(Campo("CODIGOCENTROCUSTO", ftLargeint, 0, "Centro de Custo").Requerido());
    c.push_back(Campo("CONTACTB", ftLargeint).Requerido().Oculto());
    c.push_back(Campo("DATALCTOCTB", ftDate).Requerido().Oculto().Hint(QStringLiteral("Data do lançamento gerencial")));
    c.push_back(Campo("VALORLCTOGER", ftFMTBcd, 2, "Valor R$").Precisao(18).Requerido()
                    .Formato(QStringLiteral("#,##0.00")).Hint(QStringLiteral("Valor do lançamento gerencial")));
    c.push_back(Campo("VALORLCTOGERMOEDA", ftFMTBcd, 2, "Valor").Precisao(18).Formato(QStringLiteral("#,##0.00")));
    c.push_back(Campo("ORIGEMDADO", ftSmallint).Requerido().Oculto()
                    .Itens(QStringLiteral("Automático=1;Digitado=2;Importado=3")));
    return d;
}

// Writes a field the user may not type.
void Gravar(TField* f, const QVariant& v)
{
    const bool ro = f->ReadOnly;
    f->ReadOnly = false;
    f->SetValue(v);
    f->ReadOnly = ro;
}

// Keeps the dataset's filter and switches it off while a walk runs.
class FiltroDesligado
{
public:
    // Only the switch changes; the filter text stays in the dataset and applies again when the
    // object goes out of scope, also when an exception ends the walk. While it lives, rows of
    // other entries and sides are visible, so the walk has to compare company and entry key
    // itself.
    explicit FiltroDesligado(TnClientDataSet* ds) : m_ds(ds), m_filtrado(ds->Filtered())
    {
        m_ds->DisableControls();
        m_ds->SetFiltered(false);
    }
    ~FiltroDesligado()
    {
        m_ds->SetFiltered(m_filtrado);
        m_ds->EnableControls();
    }

private:
    TnClientDataSet* m_ds;
    bool m_filtrado;
};

// Sets a flag for the length of a scope and puts back the value it had before, not simply false.
// Nested use therefore keeps the outer setting, and an exception cannot leave the flag changed.
struct Marcador
{
    explicit Marcador(bool& b, bool valor = true) : m_b(b), m_antes(b) { m_b = valor; }
    ~Marcador() { m_b = m_antes; }
    bool& m_b;
    bool m_antes;
};

} // namespace

// ---------------------------------------------------------------- creation

TVornDMLctoGer::TVornDMLctoGer()
{
    Descricao = DescricaoLctoGer();
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;   // rows read as the grid scrolls
    nDataSetProvider.InsercoesEmGrupo = true;   // no update hook acts on new rows
    SetModoFetch(2);
}

TVornDMLctoGer::~TVornDMLctoGer() = default;

Nutilform::TnClassInfo TVornDMLctoGer::InfoClasse()
{
    auto info = Nutilform::ClassInfoDe<TVornDMLctoGer>(QStringLiteral("TVornDMLctoGer"), Nutilform::TnTipoClasse::Cadastro);
    using T = TVornDMLctoGer;
    info.AddPropriedade<T, int>(QStringLiteral("CodigoEmpresa"), &T::CodigoEmpresa, &T::SetCodigoEmpresa);
    info.AddPropriedade<T, int>(QStringLiteral("CodigoEstab"), &T::CodigoEstab, &T::SetCodigoEstab);
    info.AddPropriedade<T, bool>(QStringLiteral("ApplyUpdatesManual"), &T::ApplyUpdatesManual, &T::SetApplyUpdatesManual);
    info.AddPropriedade<T, int>(QStringLiteral("NaturLctoCtb"), &T::NaturLctoCtb, &T::SetNaturLctoCtb);
    info.AddPropriedade<T, qint64>(QStringLiteral("ChaveLctoCtb"), &T::ChaveLctoCtb, &T::SetChaveLctoCtb);
    info.AddPropriedade<T, qint64>(QStringLiteral("ContaCtb"), &T::ContaCtb, &T::SetContaCtb);
    // the side being split, as a query opening it from one of its lines sets it
    auto propriedade = [&info](const char* nome, auto ler, auto gravar) {
        // These properties hold dates and decimals, so each goes through a pair of lambdas that
        // convert from and to QVariant. The cast takes for granted that the class info is attached
        // to an object of this class.
        info.propriedades.push_back({QLatin1String(nome), [ler](TnDM& dm) { return ler(static_cast<T&>(dm)); },
                                     [gravar](TnDM& dm, const QVariant& v) { gravar(static_cast<T&>(dm), v); }});
    };
    // The date and value are part of the state new rows are filled from, so whoever opens the
    // register by property names sets them before inserting a row.
    propriedade("DataLctoCtb", [](T& dm) { return QVariant(dm.DataLctoCtb()); },
                [](T& dm, const QVariant& v) { dm.SetDataLctoCtb(v.toDate()); });
    propriedade("ValorLctoCtb", [](T& dm) { return QVariant::fromValue(dm.ValorLctoCtb()); },
                [](T& dm, const QVariant& v) { dm.SetValorLctoCtb(v.value<Decimal>()); });
    propriedade("ValorLctoGer", [](T& dm) { return QVariant::fromValue(dm.ValorLctoGer()); },
                [](T& dm, const QVariant& v) { dm.SetValorLctoGer(v.value<Decimal>()); });
    return info;
}

// One property stands as the sign that the whole table is registered. The replacement is a fresh
// object, so the registry's own entry is not altered, and it is set before the base class runs its
// construction step.
void TVornDMLctoGer::AfterConstruction()
{
    // registered without its property table: take ours, keeping the registry's name and library
    if (!ClassInfo() || !ClassInfo()->Propriedade(QStringLiteral("ApplyUpdatesManual"))) {
        auto info = std::make_shared<Nutilform::TnClassInfo>(InfoClasse());
        if (ClassInfo()) {
            info->nome = ClassInfo()->nome;
            info->biblioteca = ClassInfo()->biblioteca;
            info->interfaces = ClassInfo()->interfaces;
        }
        SetClassInfo(info);
    }
    TnDMClientDataSet::AfterConstruction();
}

QString TVornDMLctoGer::PegarVerificaSelecao()
{
    return QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
}

// The field lookup is by literal, so pass a string literal here and not a buffer built at run
// time.
QVariant TVornDMLctoGer::V(const char* campo) const
{
    return CampoLiteral(campo)->Value();
}

// ---------------------------------------------------------------- configuration

void TVornDMLctoGer::SetCodigoEmpresa(int v)
{
    // Setting the company reads its configuration at once, so the rules and the cost-centre switch
    // match the new company from here on. With 0 the company is taken from the current row, if the
    // dataset is open.
    m_codigoEmpresa = v;
    PegarConfigEmpresa();
}

// Nothing is reloaded here. Clearing the read flag defeats both early returns of
// PegarConfigEmpresa, so its next call goes to the database; until then the old rules stay in
// memory.
void TVornDMLctoGer::LimparChaveConfig()
{
    m_configLida = false;
    m_chaveConfig.clear();
    m_centrosCusto.clear();
}

// Loads the cost-centre settings and the apportionment rules of one company and keeps them until
// the company changes, the read flag is cleared or a reload is forced. An example: with company 5
// read and set, the first test returns; with company 0 and a current row of company 7, the key
// becomes "7", differs from "5" and the tables are read again.
void TVornDMLctoGer::PegarConfigEmpresa(bool forcar)
{
    // the side's company is the one read (asked on every row): no key text to make
    if (m_configLida && !forcar && m_codigoEmpresa != 0 && m_codigoEmpresa == m_empresaConfig)
        return;
    QString chave;
    if (m_codigoEmpresa != 0)
        chave = QString::number(m_codigoEmpresa);
    else if (nClientDataSet && nClientDataSet->Active() && !V("CODIGOEMPRESA").isNull())
        chave = QString::number(V("CODIGOEMPRESA").toInt());
    if (m_configLida && chave == m_chaveConfig && !forcar)
        return;
    // Everything is reset before the query, so a company without a configuration row, or no
    // company at all, ends up with cost centres off and no rules instead of inheriting those of
    // the company read before.
    m_usaCentroCusto = false;
    m_dataInicialCentroCusto = m_dataInicialExerc = m_dataFinalExerc = QDate();
    m_regras.clear();
    m_chaveConfig = chave;
    m_configLida = true;
    m_empresaConfig = chave.isEmpty() ? 0 : chave.toInt();
    if (chave.isEmpty())
        return;
    const int empresa = m_empresaConfig;
    const QVariantList l = Nutilproduto::PegarLinha(
        QStringLiteral("select UTILCENTROCUSTO, INICIOUTILCENTROCUSTO, DATAINICIALEXERC, DATAFINALEXERC "
                       "from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
        {empresa});
    if (l.isEmpty() || Nulo(l.value(0)))
        return;
    // Any content other than "1" switches cost centres off, and the start date is then left
    // invalid even if the column has one.
    m_usaCentroCusto = l.value(0).toString().trimmed() == QLatin1String("1");
    m_dataInicialCentroCusto = m_usaCentroCusto ? ParaData(l.value(1)) : QDate();
    m_dataInicialExerc = ParaData(l.value(2));
    m_dataFinalExerc = ParaData(l.value(3));
    // Without cost centres the rules are not loaded, so RegrasConta gives an empty list and the
    // automatic splits write no rows for such a company.
    if (!m_usaCentroCusto)
        return;
    // The inner join drops rules whose cost centre is not registered for the company. The query
    // sets no order, so code that depends on the order of the rules must sort them, as
    // InserirLctoGerAuto does.
    for (const QVariantList& r : Nutilproduto::PegarLinhas(
             QStringLiteral("select R.CONTACTB, R.CODIGOCENTROCUSTO, R.PERCRATEIO, C.DESCRCENTROCUSTO "
                            "from RATCENTROCUSTO R join CENTROCUSTO C on C.CODIGOEMPRESA = R.CODIGOEMPRESA "
                            "and C.CODIGOCENTROCUSTO = R.CODIGOCENTROCUSTO where R.CODIGOEMPRESA = ?"),
             {empresa}))
        m_regras.push_back({r.value(0).toLongLong(), r.value(1).toLongLong(), Decimal::FromVariant(r.value(2)),
                            r.value(3).toString()});
}

// Returns copies, so a caller may sort or change the list without touching the cached rules. An
// account without rules gives an empty list.
std::vector<TRegraRateioCentroCusto> TVornDMLctoGer::RegrasConta(qint64 conta)
{
    std::vector<TRegraRateioCentroCusto> r;
    for (const auto& regra : Regras())
        if (regra.ContaCtb == conta)
            r.push_back(regra);
    return r;
}

QStringList TVornDMLctoGer::ConsultaPercentuaisConta()
{
    const auto regras = RegrasConta(m_contaCtb);
    if (regras.empty())
        return {QStringLiteral("Não existem rateios automáticos para esta conta contábil!")};
    QStringList linhas;
    // The total adds the percentages as stored and is rounded once at the end. Three rules of
    // 33.333 are listed as 33.33 each, yet their total of 99.999 is shown as 100.00, not as 99.99.
    Decimal total;
    for (const auto& r : regras) {
        linhas << QStringLiteral("Centro Custo: %1 - %2 (%3 %)")
                      .arg(r.CodigoCentroCusto).arg(r.DescrCentroCusto, Nutil::RoundValor(r.Percentual).ToStringBR(2));
        total += r.Percentual;
    }
    linhas << QStringLiteral("Rateio Total: %1 %").arg(Nutil::RoundValor(total).ToStringBR(2));
    return linhas;
}

// The rows are reloaded first because the totals are summed from them. The cost-centre cache is
// dropped and the configuration read is forced, as both would otherwise keep answering with the
// old data.
void TVornDMLctoGer::Refresh()
{
    TnDMClientDataSet::Refresh();
    m_centrosCusto.clear();
    PegarConfigEmpresa(true);
    CalcularTotais();
}

// ---------------------------------------------------------------- functional currency

bool TVornDMLctoGer::EhOptanteMoedaFuncional()
{
    // The company falls back to that of the current row when none was set. An unknown company or
    // an invalid date answers no before the option is looked up.
    const int empresa = m_codigoEmpresa != 0 ? m_codigoEmpresa : V("CODIGOEMPRESA").toInt();
    return empresa != 0 && m_dataLctoCtb.isValid()
        && ControleOpcaoMoedaFuncional().GetUtilizaMoedaFunc(empresa, m_codigoEstab, m_dataLctoCtb);
}

// Gives null, not zero, when there is no positive quote or the company does not use a functional
// currency. Otherwise it divides: 100.00 at a quote of 5.00 becomes 20.00. Testing the quote first
// also keeps zero out of the division and spares the option lookup.
QVariant TVornDMLctoGer::ValorMoedaDerivado(const Decimal& valor)
{
    if (m_valorCotacaoMoeda <= Decimal() || !EhOptanteMoedaFuncional())
        return QVariant();
    return Nutil::RoundValor(Nutil::Dividir(valor, m_valorCotacaoMoeda)).ToVariant();
}

// ---------------------------------------------------------------- new rows and validation

void TVornDMLctoGer::nClientDataSetAfterInsert(TnClientDataSet*)
{
    // The side set on the register goes into each new row; a zero or an invalid date means not set
    // and leaves the field alone. InserirLctoGerAuto depends on this: it writes just the centre,
    // the values and the origin after Append, so the company, entry, side, account and date must
    // have been set beforehand.
    if (m_codigoEmpresa != 0)
        TnSetValorManut(CampoLiteral("CODIGOEMPRESA"), m_codigoEmpresa);
    if (m_chaveLctoCtb != 0)
        TnSetValorManut(CampoLiteral("CHAVELCTOCTB"), m_chaveLctoCtb);
    if (m_naturLctoCtb != 0)
        TnSetValorManut(CampoLiteral("NATURLCTOCTB"), m_naturLctoCtb);
    if (m_contaCtb != 0)
        TnSetValorManut(CampoLiteral("CONTACTB"), m_contaCtb);
    if (m_dataLctoCtb.isValid())
        TnSetValorManut(CampoLiteral("DATALCTOCTB"), m_dataLctoCtb);
    // Outside the cloud version the row opens with what the split still lacks as its proposed
    // value. With both totals at zero there is nothing to propose and the value stays empty.
    if (!Nutil::EhCloud() && (m_valorLctoCtb != Decimal() || m_valorLctoGer != Decimal())) {
        const Decimal resto = Diferenca();
        TnSetValorManut(CampoLiteral("VALORLCTOGER"), resto.ToVariant());
        TnSetValorManut(CampoLiteral("VALORLCTOGERMOEDA"), ValorMoedaDerivado(resto));
    }
}

void TVornDMLctoGer::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Fills the origin only where it is still null. InserirLctoGerAuto switches m_podeOrigem off
    // while it runs so that its rows are not marked as typed or imported before it writes the
    // automatic origin itself.
    if (m_podeOrigem && V("ORIGEMDADO").isNull())
        Gravar(CampoLiteral("ORIGEMDADO"), Importacao() ? ogImportado : ogDigitado);
}

void TVornDMLctoGer::VerificarLimiteUsuario()
{
    if (!Vornsfuncoes_u::UsuarioLimitado())
        return;
    TField* data = CampoLiteral("DATALCTOCTB");
    // On a changed row the stored date is checked along with the new one, so a row can neither be
    // moved into a period closed to the user nor taken out of one.
    QList<QDate> datas{data->AsDate()};
    if (nClientDataSet->State() != dsInsert && !Nulo(data->OldValue()))
        datas << ParaData(data->OldValue());
    for (const QDate& d : datas) {
        const QString msg = Vornsfuncoes_u::VerificarPeriodoUsuario(V("CODIGOEMPRESA").toInt(), d, d);
        // A user with no period defined is not a matter of the typed date, so this goes out as a
        // general message; the other refusals point at the date field.
        if (msg == Woconsts::VornSPeriodoLancUsuNaoEspecificado())
            throw Exception(msg);
        if (!msg.isEmpty())
            throw EnField(QStringLiteral("DATALCTOCTB"), msg);
    }
}

// An empty list means the centre does not exist, while a list holding a null means it exists
// without a type; ValidarDado tells the two apart. During an import the answer is kept per company
// and centre until LimparChaveConfig or Refresh clears it.
QVariantList TVornDMLctoGer::CentroCusto(int codigoEmpresa, qint64 centro)
{
    auto ler = [&] {
        return Nutilproduto::PegarLinha(
            QStringLiteral("select TIPOCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = ? and CODIGOCENTROCUSTO = ?"),
            {codigoEmpresa, centro});
    };
    // a screen register sees the cost centres as they are now
    return LerGuardado(m_centrosCusto, QPair<int, qint64>{codigoEmpresa, centro}, Importacao(), ler);
}

// The order of the tests decides which message the user sees. On screen an unknown centre is
// refused first. In an import it passes that test and is refused further down, by the message that
// also carries the centre's number, so the line can be found in the source data.
void TVornDMLctoGer::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const int empresa = V("CODIGOEMPRESA").toInt();
    const qint64 centro = V("CODIGOCENTROCUSTO").toLongLong();
    const QVariantList centroCusto = CentroCusto(empresa, centro);
    const bool existe = !centroCusto.isEmpty();
    const QVariant tipo = centroCusto.value(0);
    if (!Importacao() && !existe)
        throw EnField(QStringLiteral("CODIGOCENTROCUSTO"),
                      QStringLiteral("O Centro de Custo informado para esta tabela contábil, é diferente do configurado!"));
    if (!UsaCentroCusto())
        throw EnField(QStringLiteral("CODIGOCENTROCUSTO"), Woconsts::VornSEmpresaNaoUsaCentroCusto());
    const QDate data = CampoLiteral("DATALCTOCTB")->AsDate();
    // The start date itself is accepted; only earlier rows are refused. Without a valid start date
    // this test does not apply.
    if (DataInicialCentroCusto().isValid() && data < DataInicialCentroCusto())
        throw EnField(QStringLiteral("CODIGOCENTROCUSTO"), Woconsts::VornSDataCentroCustoInicial());
    // Zero and negative values are refused, which is why the automatic split skips empty shares
    // and deletes a row that the residue would bring down to zero.
    if (CampoLiteral("VALORLCTOGER")->AsDecimal() <= Decimal())
        throw EnField(QStringLiteral("VALORLCTOGER"), Woconsts::VornSLctoDebCredZerado());
    if (!existe || Nulo(tipo) || tipo.toInt() == 1) {
        QString msg = Woconsts::VornSTipoCentroCustoSintetico();
        if (Importacao())
            msg += QStringLiteral(" Centro de Custo = %1").arg(centro);
        throw EnField(QStringLiteral("CODIGOCENTROCUSTO"), msg);
    }
    VerificarLimiteUsuario();
}

void TVornDMLctoGer::nClientDataSetAfterPost(TnClientDataSet*)
{
    // During a walk over many rows the sum is not taken after each post. Code that raises m_emLote
    // and needs fresh totals calls CalcularTotais itself once the walk is over.
    if (!m_emLote)
        CalcularTotais();
    // The screen goes on offering a new row for as long as the split differs from the value of the
    // side.
    SetInsercaoContinua(m_valorLctoGer != m_valorLctoCtb);
}

void TVornDMLctoGer::nClientDataSetAfterDelete(TnClientDataSet*)
{
    if (!m_emLote)
        CalcularTotais();
}

// Deletes are forgiven while m_ignorarErros is on, which ExcluirChaveLctoCtb arranges for its own
// run. That covers the apply made inside that call; with manual apply, the caller's later apply
// comes after the flag is back. Other errors keep the response they came with.
void TVornDMLctoGer::nDataSetProviderUpdateError(TnDataSetProvider*, TnClientDataSet*, const EDatabaseError& e,
                                                 TUpdateKind tipo, TUpdateAction& resposta)
{
    // deleting the rows of an entry: a row someone else removed is already gone
    if (m_ignorarErros && tipo == ukDelete && int(e.Tipo()) == 3)
        resposta = uaApplied;
}

// ---------------------------------------------------------------- the side

void TVornDMLctoGer::AtualizarFiltroChaveLctoCtb()
{
    // Narrows the dataset to one side of one entry. The totals and the automatic split work on the
    // visible rows, so this has to run after the side's company, entry, nature and account are
    // set. When the entry or the account is 0 the filter is removed and the loaded rows of every
    // side show.
    if (!nClientDataSet->Active())
        Abrir();
    QString filtro;
    if (m_chaveLctoCtb != 0 && m_contaCtb != 0) {
        // the text of the side last shown is kept (the entry's post and its apportionment ask twice)
        const TLado lado{m_codigoEmpresa, m_chaveLctoCtb, m_naturLctoCtb, m_contaCtb};
        // The test for an empty text covers the first call, when no text has been made yet even if
        // the side equals the initial one.
        if (!(lado == m_ladoFiltro) || m_textoFiltro.isEmpty()) {
            m_ladoFiltro = lado;
            // written into one buffer: the text is made again for every entry's side
            QString& t = m_textoFiltro;
            t.clear();
            t.reserve(120);
            t.append(QLatin1String("CODIGOEMPRESA = ")).append(QString::number(m_codigoEmpresa));
            t.append(QLatin1String(" and CHAVELCTOCTB = ")).append(QString::number(m_chaveLctoCtb));
            t.append(QLatin1String(" and NATURLCTOCTB = ")).append(QString::number(m_naturLctoCtb));
            t.append(QLatin1String(" and CONTACTB = ")).append(QString::number(m_contaCtb));
        }
        filtro = m_textoFiltro;
    }
    TnClientDataSet* ds = nClientDataSet.get();
    // Setting the same filter again would rebuild the view for nothing, so an unchanged text with
    // the matching switch ends here.
    if (filtro == ds->Filter() && ds->Filtered() == !filtro.isEmpty())
        return;
    ds->DisableControls();
    if (ds->Filtered() && !filtro.isEmpty()) {
        // from one side to the next: the view is built once, for the new filter
        ds->CheckBrowseMode();
        ds->SetFilter(filtro);
    } else {
        ds->SetFiltered(false);
        ds->SetFilter(filtro);
        ds->SetFiltered(!filtro.isEmpty());
    }
    ds->EnableControls();
    // on demand: the side's rows come from the database when none is loaded yet
    if (ModoFetch() != 0 && !filtro.isEmpty() && ds->RecordCount() == 0)
        ds->FetchRegistros(filtro);
}

// Adds up the rows the dataset shows, so the result is the split of a side only while the filter
// of that side is on.
Decimal TVornDMLctoGer::ValorSide(TnClientDataSet* ds)
{
    return Nutil::RoundValor(ds->SumFloatValue(QStringLiteral("VALORLCTOGER")));
}

void TVornDMLctoGer::MostrarParams()
{
    m_params.insert(QStringLiteral("pCodigoEmpresa"), QString::number(m_codigoEmpresa));
    m_params.insert(QStringLiteral("pChaveLctoCtb"), QString::number(m_chaveLctoCtb));
    m_params.insert(QStringLiteral("pDataLctoCtb"), Nutilproduto::DataParaTexto(m_dataLctoCtb));
    m_params.insert(QStringLiteral("pContaCtb"), QString::number(m_contaCtb));
    // Minus one is the credit side; any other value is labelled as debit.
    m_captionConta = m_naturLctoCtb == -1 ? QStringLiteral("Crédito") : QStringLiteral("Débito");
    m_params.insert(QStringLiteral("pValorLctoCtb"), FormatFloat(QStringLiteral("#,##0.00"), m_valorLctoCtb));
    MostrarTotais();
}

void TVornDMLctoGer::MostrarTotais()
{
    CalcularTotais();
    m_params.insert(QStringLiteral("pValorLctoGer"), FormatFloat(QStringLiteral("#,##0.00"), m_valorLctoGer));
    m_params.insert(QStringLiteral("pDiferenca"), FormatFloat(QStringLiteral("#,##0.00"), Diferenca()));
    // The difference is rounded before the test, so a remainder too small to show at two decimals
    // does not turn the figure red.
    m_diferencaVermelha = !Nutil::RoundValor(Diferenca()).IsZero();
}

// In an import, or with the dataset closed, the previous total stays as it was; it is not set to
// zero.
void TVornDMLctoGer::CalcularTotais()
{
    if (Importacao() || !nClientDataSet->Active())
        return;
    m_valorLctoGer = ValorSide(nClientDataSet.get());
}

// With manual apply the changes stay pending in the dataset, and the caller applies them, for
// instance together with the entry's own rows.
void TVornDMLctoGer::AplicarSeAutomatico()
{
    if (!m_applyUpdatesManual)
        AplicarAtualizacoesGerenciais();
}

void TVornDMLctoGer::AplicarAtualizacoesGerenciais()
{
    // No failing row is tolerated: a count above zero becomes an exception carrying the provider's
    // last error.
    if (nClientDataSet->ApplyUpdates(0) > 0)
        throw Exception(nDataSetProvider.LastError());
}

// Splits the side's value over the centres of the account's rules and leaves existing rows in
// place. Take 100.00 with rules A 50, B 30 and C 20, where B already has a typed 40.00. The base
// is 60.00 and the new percentages add up to 70, so A gets 50 × 60 / 70 = 42.86 and C gets 20 × 60
// / 70 = 17.14, and the side closes at 100.00.
void TVornDMLctoGer::InserirLctoGerAuto()
{
    AtualizarFiltroChaveLctoCtb();
    TnClientDataSet* ds = nClientDataSet.get();
    std::vector<TRegraRateioCentroCusto> regras = RegrasConta(m_contaCtb);
    // largest percentage first
    std::stable_sort(regras.begin(), regras.end(),
                     [](const auto& a, const auto& b) { return a.Percentual > b.Percentual; });
    {
        Marcador semOrigem(m_podeOrigem, false);
        Marcador lote(m_emLote);
        ds->DisableControls();
        // Locals are destroyed in reverse order, so the index is restored first, while the
        // controls are still off, then the controls return and the flags last. Keep the
        // declarations in this order.
        struct Religar { TnClientDataSet* ds; ~Religar() { ds->EnableControls(); } } religar{ds};
        const QString indice = ds->IndexFieldNames();
        // Cost-centre order decides who receives the residue cents. It also keeps record numbers
        // steady during that step, since editing a value does not move a row in this index.
        const QString porCentro = QStringLiteral("CODIGOCENTROCUSTO");
        // already in cost-centre order (the bulk poster keeps its companion so): no view to rebuild
        const bool trocar = !ds->IndexName().isEmpty() || indice.compare(porCentro, Qt::CaseInsensitive) != 0;
        if (trocar)
            ds->SetIndexFieldNames(porCentro);
        struct Indice
        {
            TnClientDataSet* ds;
            QString nome;
            bool trocar;
            ~Indice()
            {
                if (trocar)
                    ds->SetIndexFieldNames(nome);
            }
        } volta{ds, indice, trocar};

        // Scans the visible rows and moves the cursor, so do not call it while a row is being
        // inserted or edited. Because centres found here are skipped, running the split twice does
        // not duplicate rows.
        auto temLinha = [&](qint64 centro) {
            for (ds->First(); !ds->Eof(); ds->Next())
                if (V("CODIGOCENTROCUSTO").toLongLong() == centro)
                    return true;
            return false;
        };
        Decimal percTotal;
        for (const auto& r : regras)
            percTotal += Nutil::RoundValor(r.Percentual);
        // Rules that do not reach 100 are applied as plain percentages of the full value, and the
        // rest stays unsplit: 60 and 20 on 100.00 give 60.00 and 20.00, with 20.00 left for the
        // user.
        const bool completo = Nutil::RoundValor(percTotal) == kCem;
        // With rules covering the whole side, the new automatic rows share what the rows already
        // there (typed, imported, kept) leave, in the proportion of their own rules; without
        // such rows that is the plain percentage of the value.
        Decimal base = m_valorLctoCtb;
        Decimal percNovos = kCem;
        if (completo) {
            percNovos = Decimal();
            base = m_valorLctoCtb - ValorSide(ds);
            for (const auto& r : regras)
                if (!temLinha(r.CodigoCentroCusto))
                    percNovos += r.Percentual;
        }
        bool minimoUsado = false;
        for (const auto& r : regras) {
            // When every centre already has a row, the new percentages add up to zero, and this
            // test also keeps that zero out of the division below.
            if (temLinha(r.CodigoCentroCusto) || percNovos <= Decimal())
                continue;
            Decimal parte = Nutil::Dividir(r.Percentual * base, percNovos);
            // The first share below a cent is raised to one cent, so a tiny value does not vanish
            // in rounding. As the rules run from the largest percentage down, the largest of these
            // shares gets it: 0.01 split 60/40 gives 0.006, raised to 0.01, and 0.004, which
            // rounds to zero and is skipped.
            if (parte > Decimal() && parte < kCentavo && !minimoUsado) {
                parte = kCentavo;
                minimoUsado = true;
            } else {
                parte = Nutil::RoundValor(parte);
            }
            if (parte <= Decimal())
                continue;
            ds->Append();
            try {
                Gravar(CampoLiteral("CODIGOCENTROCUSTO"), r.CodigoCentroCusto);
                Gravar(CampoLiteral("VALORLCTOGER"), parte.ToVariant());
                Gravar(CampoLiteral("ORIGEMDADO"), int(ogAutomatico));
                Gravar(CampoLiteral("VALORLCTOGERMOEDA"), ValorMoedaDerivado(parte));
                ds->Post();
            } catch (...) {
                // A row refused on post is still in insert state and must be cancelled, or it
                // would stay half-filled in the dataset. The error then goes on to the caller.
                if (ds->State() == dsInsert)
                    ds->Cancel();
                throw;
            }
        }
        // The rounding residue, counted over every row of the side, goes cent by cent to the
        // automatic and imported rows in cost-centre order. It is at most a cent per rule, so
        // the passes are bounded; a larger gap is no rounding and stays for the user to see.
        if (completo) {
            auto ajustaveis = [&] {
                int n = 0;
                for (ds->First(); !ds->Eof(); ds->Next())
                    n += V("ORIGEMDADO").toInt() != ogDigitado;
                return n;
            };
            // Example: 10.00 under rules of 33.33, 33.33 and 33.34 gives three shares of 3.33, or
            // 9.99. The gap of 0.01 is within the limit of 0.03, so the first centre that was not
            // typed ends with 3.34. Typed rows count in the sum but are never changed here.
            Decimal dif = m_valorLctoCtb - ValorSide(ds);
            const int n = ajustaveis();
            const Decimal limite = kCentavo * Decimal(qMax(int(regras.size()), 1));
            // The loop needs a row it may adjust and a gap within the limit. Several passes are
            // needed when there are more cents than adjustable rows, as when one row has to take
            // two cents.
            for (int passe = 0; dif != Decimal() && n > 0 && dif.Abs() <= limite && passe <= int(regras.size()); ++passe) {
                bool achou = false;
                for (int i = 1; i <= ds->RecordCount() && dif != Decimal();) {
                    ds->SetRecNo(i);
                    if (V("ORIGEMDADO").toInt() == ogDigitado) {
                        ++i;
                        continue;
                    }
                    achou = true;
                    const Decimal passo = dif > Decimal() ? kCentavo : -kCentavo;
                    const Decimal novo = CampoLiteral("VALORLCTOGER")->AsDecimal() + passo;
                    // The cent is counted as spent before the branch, because deleting a one-cent
                    // row lowers the sum just as editing would.
                    dif -= passo;
                    if (novo <= Decimal()) {
                        // After a delete the next row moves into position i, so the index is not
                        // advanced; advancing it would skip that row.
                        ds->Delete();
                        continue;
                    }
                    ds->Edit();
                    Gravar(CampoLiteral("VALORLCTOGER"), novo.ToVariant());
                    Gravar(CampoLiteral("VALORLCTOGERMOEDA"), ValorMoedaDerivado(novo));
                    ds->Post();
                    ++i;
                }
                if (!achou)
                    break;
            }
        }
    }
    // Totals and apply wait until the block has closed, when the flags, index and controls are
    // back as they were.
    CalcularTotais();
    AplicarSeAutomatico();
}

// ---------------------------------------------------------------- row walks

void TVornDMLctoGer::ExcluirLinhas(const std::function<bool()>& casa)
{
    {
        // The inner block restores the filter before the totals are taken; otherwise they would
        // add up rows of other entries. The condition is asked with the cursor on the row, so it
        // reads the current record.
        Marcador lote(m_emLote);
        TnClientDataSet* ds = nClientDataSet.get();
        FiltroDesligado semFiltro(ds);
        // The walk goes from the last row to the first because a delete renumbers the rows after
        // it, and those have already been visited.
        for (int i = ds->RecordCount(); i >= 1; --i) {
            ds->SetRecNo(i);
            if (casa())
                ds->Delete();
        }
    }
    CalcularTotais();
    AplicarSeAutomatico();
}

// Removes the automatic rows of exactly this side, so typed and imported ones remain. All four
// parts of the side are compared because the walk runs unfiltered.
void TVornDMLctoGer::ExcluirLctoGerAuto()
{
    ExcluirLinhas([this] {
        return V("CODIGOEMPRESA").toInt() == m_codigoEmpresa && V("CHAVELCTOCTB").toLongLong() == m_chaveLctoCtb
            && V("CONTACTB").toLongLong() == m_contaCtb && V("NATURLCTOCTB").toInt() == m_naturLctoCtb
            && V("ORIGEMDADO").toInt() == ogAutomatico;
    });
}

// The nature is not compared, so the rows of this account go from both the debit and the credit of
// the entry, whatever their origin.
void TVornDMLctoGer::ExcluirLctoGerDebCred()
{
    ExcluirLinhas([this] {
        return V("CODIGOEMPRESA").toInt() == m_codigoEmpresa && V("CHAVELCTOCTB").toLongLong() == m_chaveLctoCtb
            && V("CONTACTB").toLongLong() == m_contaCtb;
    });
}

// Removes the rows of the whole entry, across both sides and all accounts. The flag is raised
// outside the walk so that it still holds during the apply at its end.
void TVornDMLctoGer::ExcluirChaveLctoCtb()
{
    Marcador ignorar(m_ignorarErros);
    ExcluirLinhas([this] {
        return V("CODIGOEMPRESA").toInt() == m_codigoEmpresa && V("CHAVELCTOCTB").toLongLong() == m_chaveLctoCtb;
    });
}

void TVornDMLctoGer::TrocarDataLctoCtb(const QDate& dataNova)
{
    {
        Marcador lote(m_emLote);
        TnClientDataSet* ds = nClientDataSet.get();
        FiltroDesligado semFiltro(ds);
        // Both sides and every account of the entry take the new date. Values do not change, so no
        // new totals are needed afterwards.
        for (ds->First(); !ds->Eof(); ds->Next())
            if (V("CODIGOEMPRESA").toInt() == m_codigoEmpresa && V("CHAVELCTOCTB").toLongLong() == m_chaveLctoCtb) {
                ds->Edit();
                CampoLiteral("DATALCTOCTB")->SetAsDate(dataNova);
                ds->Post();
            }
    }
    // The register's own date follows, so rows inserted later and the functional-currency test use
    // the new date.
    m_dataLctoCtb = dataNova;
    AplicarSeAutomatico();
}

// ---------------------------------------------------------------- direct inserts and deletes

Decimal TVornDMLctoGer::InserirLctoGer(int codigoEmpresa, qint64 chaveLctoCtb, int natureza, qint64 contaCtb,
                                       const QDate& dataLcto, const Decimal& valor)
{
    // Loads the rules of the company given. The foreign values below still come from the quote,
    // establishment and date held by the register, not from the arguments, so the caller sets
    // those first; without them the currency column is null.
    if (m_codigoEmpresa != codigoEmpresa)
        SetCodigoEmpresa(codigoEmpresa);
    // only the account's own rules
    const auto regras = RegrasConta(contaCtb);
    // An account without rules writes nothing and returns zero. Otherwise the result is the amount
    // split, which is below the value when the rules do not reach 100.
    if (regras.empty())
        return Decimal();
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao t(con);
    Decimal total, perc;
    for (size_t i = 0; i < regras.size(); ++i) {
        const auto& r = regras[i];
        // With several rules reaching 100, the last one takes what is left instead of its own
        // percentage: 10.00 under 33.33, 33.33 and 33.34 gives 3.33, 3.33 and then 10.00 - 6.66 =
        // 3.34. Rules of 60 and 20 stop at 80, so the last is calculated plainly.
        const bool ultimo = i + 1 == regras.size() && regras.size() > 1;
        Decimal parte = ultimo && Nutil::RoundValor(perc + r.Percentual) >= kCem
                          ? Nutil::RoundValor(valor - total)
                          : Nutil::RoundValor(Nutil::Dividir(r.Percentual * valor, kCem));
        if (Importacao()) {
            if (!nClientDataSet->Active())
                Abrir();
            TnClientDataSet* ds = nClientDataSet.get();
            Marcador lote(m_emLote);
            // A repeated import of the same entry finds the row by its key and overwrites it,
            // where a second append would break the key. These rows stay in the dataset until they
            // are applied.
            if (ds->Locate(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO"),
                           QVariantList{codigoEmpresa, chaveLctoCtb, natureza, r.CodigoCentroCusto}))
                ds->Edit();
            else
                ds->Append();
            Gravar(CampoLiteral("CODIGOEMPRESA"), codigoEmpresa);
            Gravar(CampoLiteral("CHAVELCTOCTB"), chaveLctoCtb);
            Gravar(CampoLiteral("NATURLCTOCTB"), natureza);
            Gravar(CampoLiteral("CODIGOCENTROCUSTO"), r.CodigoCentroCusto);
            Gravar(CampoLiteral("CONTACTB"), contaCtb);
            Gravar(CampoLiteral("DATALCTOCTB"), dataLcto);
            Gravar(CampoLiteral("VALORLCTOGER"), parte.ToVariant());
            Gravar(CampoLiteral("ORIGEMDADO"), int(ogAutomatico));
            Gravar(CampoLiteral("VALORLCTOGERMOEDA"), ValorMoedaDerivado(parte));
            ds->Post();
        } else {
            // a failing row fails the whole split
            con.ExecuteDirect(
                QStringLiteral("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                               "DATALCTOCTB, VALORLCTOGER, VALORLCTOGERMOEDA, ORIGEMDADO) values (:pCodigoEmpresa, "
                               ":pChaveLctoCtb, :pNaturLctoCtb, :pCodigoCentroCusto, :pContaCtb, :pDataLctoCtb, "
                               ":pValorLctoGer, :pValorLctoGerMoeda, :pOrigemDado)"),
                QVariantMap{{QStringLiteral("pCodigoEmpresa"), codigoEmpresa},
                            {QStringLiteral("pChaveLctoCtb"), chaveLctoCtb},
                            {QStringLiteral("pNaturLctoCtb"), natureza},
                            {QStringLiteral("pCodigoCentroCusto"), r.CodigoCentroCusto},
                            {QStringLiteral("pContaCtb"), contaCtb},
                            {QStringLiteral("pDataLctoCtb"), dataLcto},
                            {QStringLiteral("pValorLctoGer"), parte.ToVariant()},
                            {QStringLiteral("pValorLctoGerMoeda"), ValorMoedaDerivado(parte)},
                            {QStringLiteral("pOrigemDado"), int(ogAutomatico)}});
        }
        perc += r.Percentual;
        total += parte;
    }
    // Reached only after every rule was written, so a failure halfway does not commit a partial
    // split.
    t.Commit();
    return total;
}

// Takes the value first and ignores the trailing text argument; the result is that of the overload
// it calls.
Decimal TVornDMLctoGer::InserirLctoGer(const Decimal& valor, int codigoEmpresa, qint64 chaveLctoCtb, int natureza,
                                       qint64 contaCtb, const QDate& dataLcto, const QString&)
{
    // the remainder goes to the last row only when the rules reach 100 %, as in the split above
    return InserirLctoGer(codigoEmpresa, chaveLctoCtb, natureza, contaCtb, dataLcto, valor);
}

// True means the entry may be closed: either the split matches the side once rounded, or the user
// answered "Sim", the button at index 0, to the question about the difference.
bool TVornDMLctoGer::VerificarFechamento()
{
    CalcularTotais();
    const Decimal dif = m_valorLctoGer - m_valorLctoCtb;
    if (Nutil::RoundValor(dif) == Decimal())
        return true;
    return nMessageDlg(Format(Woconsts::VornSDiferencaEntreLctoGerencialEContabil(), {dif.ToVariant()}),
                       TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}) == 0;
}

void TVornDMLctoGer::RefazerRateioAutomatico()
{
    if (Interativo()
        && nMessageDlg(QStringLiteral("Deseja refazer os lançamentos automáticos?"), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}) != 0)
        return;
    // The delete must come first: InserirLctoGerAuto passes over centres that already have a row,
    // so the old automatic rows would keep their values. Typed and imported rows survive and
    // reduce the amount shared out again.
    ExcluirLctoGerAuto();
    InserirLctoGerAuto();
    CalcularTotais();
}

void TVornDMLctoGer::InserirLctoGer(int codigoEmpresa, qint64 chaveLctoCtb, qint64 codigoCentroCusto, int natureza,
                                    qint64 contaCtb, const QDate& dataLcto, const Decimal& valor, int origemDado)
{
    if (!nClientDataSet->Active())
        Abrir();
    TnClientDataSet* ds = nClientDataSet.get();
    const bool importacao = Importacao();
    // Import mode lets the row in without the screen behaviour: the centre lookup may use the
    // cache and the totals are not summed again. The guard below restores the former mode on every
    // way out. The row is left pending in the dataset, so the caller still has to apply it.
    SetImportacao(true);
    struct Volta { TVornDMLctoGer* dm; bool v; ~Volta() { dm->SetImportacao(v); } } volta{this, importacao};
    ds->Append();
    try {
        // Every field of the side is written from the arguments, replacing what the insert hook
        // may have filled in from the side currently set on the register.
        Gravar(CampoLiteral("CODIGOEMPRESA"), codigoEmpresa);
        Gravar(CampoLiteral("CHAVELCTOCTB"), chaveLctoCtb);
        Gravar(CampoLiteral("NATURLCTOCTB"), natureza);
        Gravar(CampoLiteral("CODIGOCENTROCUSTO"), codigoCentroCusto);
        Gravar(CampoLiteral("CONTACTB"), contaCtb);
        Gravar(CampoLiteral("DATALCTOCTB"), dataLcto);
        Gravar(CampoLiteral("VALORLCTOGER"), Nutil::RoundValor(valor).ToVariant());
        // foreign = reais / quote, as everywhere else
        Gravar(CampoLiteral("VALORLCTOGERMOEDA"),
               m_valorCotacaoMoeda > Decimal() ? Nutil::RoundValor(Nutil::Dividir(valor, m_valorCotacaoMoeda)).ToVariant()
                                               : QVariant());
        Gravar(CampoLiteral("ORIGEMDADO"), origemDado);
        ds->Post();
    } catch (...) {
        if (ds->State() == dsInsert)
            ds->Cancel();
        throw;
    }
}

void TVornDMLctoGer::ExcluirLctoGer(int codigoEmpresa, qint64 chaveLctoCtb, int origem)
{
    // In an import the rows are in the dataset and not necessarily in the table, so the direct
    // delete is left out. Outside it the statement goes straight to the table and the rows already
    // loaded here are not touched.
    if (Importacao())
        return;
    QString sql = QStringLiteral("delete from LCTOGER where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb");
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), codigoEmpresa}, {QStringLiteral("pChaveLctoCtb"), chaveLctoCtb}};
    // Origin 0 stands for no restriction and removes the entry's rows of every origin.
    if (origem != 0) {
        sql += QStringLiteral(" and ORIGEMDADO = :pOrigemDado");
        params.insert(QStringLiteral("pOrigemDado"), origem);
    }
    ConexaoHost().ExecuteDirect(sql, params);
}

void TVornDMLctoGer::ExcluirLctoGer(const QString& codigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                    const QString& codigoCentroCusto)
{
    QVariantMap params{{QStringLiteral("pDataInicial"), dataInicial}, {QStringLiteral("pDataFinal"), dataFinal}};
    // Limited to automatic rows; both end dates are included, as BETWEEN does.
    QString sql = QStringLiteral("delete from LCTOGER where ORIGEMDADO = 1 and DATALCTOCTB between :pDataInicial and :pDataFinal\n");
    // A blank company or cost centre adds no condition, so with both blank the delete reaches the
    // automatic rows of all companies in the period. The interval text is appended as returned and
    // so has to bring its own leading "and"; its values go into the same parameter map.
    if (!codigoEmpresa.trimmed().isEmpty())
        sql += Nutilinclusao::FilterInterval(codigoEmpresa.trimmed(), QStringLiteral("CODIGOEMPRESA"), params) + '\n';
    if (!codigoCentroCusto.trimmed().isEmpty())
        sql += Nutilinclusao::FilterInterval(codigoCentroCusto.trimmed(), QStringLiteral("CODIGOCENTROCUSTO"), params) + '\n';
    ConexaoHost().ExecuteDirect(sql, params);
}
