// Ledger by account: the account list, the entry query, the opening balances of the stored
// balances and the per-account walk that writes the heading, opening and entry rows; read page by
// page, the walk stops at each page and goes on from there, the running balance carried.
#include "entry/ledger/VornDPConsultaContaCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NLinhaCarregada_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBotaoAcao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NSaidaValorMinMax_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/NUtilCotacao_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornRepositorioSaldoCtbMoedaFuncional_U.h"
#include "posting/VornRepositorioSaldoCtb_U.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {
const QString kClasse = QStringLiteral("TVornDPConsultaContaCtb");
const QString kClasseLcto = QStringLiteral("TVornDMLctoCtb");
// Besides naming the selection entry dropped in the destructor, this field tells an entry row from
// the others: title and opening rows leave it null, and the actions that open an entry stop on a
// null key.
const QString kChave = QStringLiteral("CHAVELCTOCTB");
// Doubles as a search key: with FTotalizarSaldoAnterior, GravarSaldoAnterior finds the single
// opening row by this text in HISTORICO, so the text written and the text located must stay the
// same constant.
const QString kSaldoAnterior = QStringLiteral("Saldo anterior...");
// Where the entry query of a block over several accounts takes their codes.
const QString kContasBloco = QStringLiteral("@rz_contas@");
// Entry sides of a block over several accounts (an account of more is read by itself).
constexpr qint64 kLadosBloco = 5000;
// The entries of every account, read at once and indexed by the run.
const QString kOrdemTodos = QStringLiteral(" order by CONTA, CHAVELCTOCTB ");
// Order of an account's entries read in blocks: by date and side (ordem 1) or by date and key
// (ordem 2), as the index of the whole read; the source of the row (entry or closing) settles the
// last ties.
const QStringList kOrdemDebCred = {QStringLiteral("DATALCTOCTB"), QStringLiteral("ORIGEMORD"), QStringLiteral("ORIGCOD"),
                                   QStringLiteral("ORIGEM"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("TIPOLINHA")};
// In both orders the columns together must tell apart any two rows of one account, because
// LerBloco resumes strictly after the last row's values and a tie across a block border would lose
// a row. They must also be free of nulls, since an SQL row comparison that meets a null is not
// true; hence ORIGCOD, the coalesced origin, and not CODIGOORIGLCTOCTB.
const QStringList kOrdemSequencia = {QStringLiteral("DATALCTOCTB"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("ORIGEMORD"),
                                     QStringLiteral("ORIGEM"), QStringLiteral("ORIGCOD"), QStringLiteral("TIPOLINHA")};

// For the ftFMTBcd columns tamanho is the number of decimals (2) and precisao the total digits
// (20); for the ftString columns tamanho is the length in characters. The other types leave both
// at zero.
struct Campo { const char* nome; TFieldType tipo; int tamanho; int precisao; };
// Amounts shown as text take an amount of the money range with separators and side
// ("70.368.744.177.663,99D") and running balances beyond it.
constexpr int kTextoValor = 30;
// The position in this list matters: TMapClientDataSet pairs its pointers with these names by
// index. A column added, removed or moved here needs the same change in that constructor's list.
const Campo kCampos[] = {
    {"CODIGOEMPRESA", ftSmallint, 0, 0},  {"CONTACTB", ftLargeint, 0, 0},      {"CONTROLASTYLE", ftSmallint, 0, 0},
    {"CLASSIFCONTA", ftString, 30, 0},    {"NATURCONTA", ftString, 1, 0},      {"APELIDOCONTA", ftString, 30, 0},
    {"VALORSALDOANT", ftFMTBcd, 2, 20},   {"VALORLCTODEB", ftFMTBcd, 2, 20},   {"VALORLCTOCRED", ftFMTBcd, 2, 20},
    {"VALORSALDODEB", ftString, kTextoValor, 0}, {"VALORSALDOCRED", ftString, kTextoValor, 0}, {"DATALCTOCTB", ftDate, 0, 0},
    {"CHAVELCTOCTB", ftLargeint, 0, 0},   {"HISTORICO", ftString, 300, 0},     {"CONTRAPARTIDA", ftLargeint, 0, 0},
    {"DESCRCONTACONTRAPARTIDA", ftString, 50, 0}, {"DESCRCONTA", ftString, 50, 0}, {"VALORLCTOCTB", ftString, kTextoValor, 0},
    {"CODIGOPART", ftInteger, 0, 0},      {"DESCRPART", ftString, 100, 0},     {"VALORSALDOCTB", ftString, kTextoValor, 0},
    {"CODIGOESTAB", ftSmallint, 0, 0},    {"APELIDOESTAB", ftString, 10, 0},   {"NOMEUSUARIO", ftString, 20, 0},
    {"CODIGOORIGLCTOCTB", ftString, 2, 0}, {"ORIGEMLCTO", ftString, 1, 0},     {"NUMERODCTO", ftString, 20, 0},
};
// Shown fields and their captions (the others are hidden).
struct Exibido { const char* nome; const char* caption; const char* dicionario; };
// A null caption or dicionario leaves that property of the field as AddField made it. Captions go
// through QString::fromUtf8 because they carry accents, while field and dictionary names are plain
// Latin-1.
const Exibido kExibidos[] = {
    {"DATALCTOCTB", nullptr, "DICDATA"},     {"CHAVELCTOCTB", nullptr, "CHAVELCTOCTB"},
    {"HISTORICO", "Histórico", nullptr},     {"CONTRAPARTIDA", "Contrapartida", "CONTACTB"},
    {"DESCRCONTACONTRAPARTIDA", "Descrição", nullptr}, {"VALORLCTOCTB", "Valor", "DICVALOR"},
    {"DESCRPART", "Participante", nullptr},  {"VALORSALDOCTB", "Saldo", nullptr},
    {"APELIDOESTAB", "Filial", nullptr},     {"NOMEUSUARIO", "Usuário", nullptr},
    {"CODIGOORIGLCTOCTB", "Origem", nullptr},
};

// Entry types of a balance type: corporate LN+LS, tax LN+LF (others: no condition).
QString TiposLancamento(int tipoSaldo)
{
    // The text comes back already quoted because callers put it straight inside "in (...)". An
    // empty result tells them to leave the whole condition out, as "in ()" is not valid SQL. The
    // same codes filter both TIPOLANCAMENTO of the entries and TIPOCONTROLECONTABIL of the plan.
    if (tipoSaldo == 0)
        return QStringLiteral("'LN', 'LS'");
    if (tipoSaldo == 1)
        return QStringLiteral("'LN', 'LF'");
    return QString();
}

// An amount in "#,##0.00" (as Decimal::ToStringBR(2); written here for the ledger's millions of rows).
QString Valor2(const Decimal& v)
{
    constexpr Decimal::Bruto kCentavo = 1000000;   // 10^(Escala - 2)
    static_assert(Decimal::Escala == 8);
    // The raw number holds eight decimals, so after rounding to two the division by 10^6 is exact
    // and leaves whole cents: 1234.5 has raw 123450000000 and gives 123450. The digits are then
    // written from the right end of the buffer: "50", the comma, "234", a point and "1", which
    // makes "1.234,50".
    const Decimal::Bruto centavos = v.Round(2).Raw() / kCentavo;
    // Within 2^62 cents the value fits qint64, its negation cannot overflow, and the text needs at
    // most 26 characters of the 40 in the buffer. Larger amounts take the slower general
    // formatting.
    if (centavos >= Decimal::Bruto(1) << 62 || centavos <= -(Decimal::Bruto(1) << 62))
        return v.ToStringBR(2);
    const bool negativo = centavos < 0;
    quint64 n = quint64(negativo ? -qint64(centavos) : qint64(centavos));
    QChar buf[40];
    int i = 40;
    buf[--i] = QChar(u'0' + int(n % 10));
    n /= 10;
    buf[--i] = QChar(u'0' + int(n % 10));
    n /= 10;
    buf[--i] = u',';
    int digitos = 0;
    // The loop body runs at least once so that amounts under one unit keep their leading zero: 5
    // cents gives "0,05".
    do {
        if (digitos > 0 && digitos % 3 == 0)
            buf[--i] = u'.';
        buf[--i] = QChar(u'0' + int(n % 10));
        n /= 10;
        ++digitos;
    } while (n > 0);
    // The sign is taken from the rounded cents, so a tiny negative amount that rounds to zero is
    // shown as "0,00" without a minus.
    if (negativo)
        buf[--i] = u'-';
    return QString(buf + i, 40 - i);
}

// The group nature expression of the entry query: NATURGRUPOn of the classification's first character.
QString ExpressaoNatureza()
{
    QString s = QStringLiteral(" case ");
    // One arg call fills both places of %1, so n = 3 gives "when first character = '3' then
    // CFG.NATURGRUPO3". There is no else branch: a classification that starts with another
    // character yields null, which the outer query of SqlLancamentos orders like a group that is
    // not of debit nature.
    for (int n = 1; n <= 9; ++n)
        s += QStringLiteral("   when {SUBSTRING(PE.CLASSIFCONTA, 1, 1)} = '%1' then CFG.NATURGRUPO%1 ").arg(n);
    return s + QStringLiteral(" end ");
}
} // namespace

// Fields of the result, bound by name once.
struct TVornDPConsultaContaCtb::TMapClientDataSet
{
    explicit TMapClientDataSet(const TnClientDataSet& ds)
    {
        // Position is the only link between these pointers and kCampos. Two entries swapped here
        // still compile but write values into the wrong columns, and a list longer than kCampos
        // would read past its end.
        TField** campos[] = {
            &CODIGOEMPRESA, &CONTACTB, &CONTROLASTYLE, &CLASSIFCONTA, &NATURCONTA, &APELIDOCONTA, &VALORSALDOANT,
            &VALORLCTODEB, &VALORLCTOCRED, &VALORSALDODEB, &VALORSALDOCRED, &DATALCTOCTB, &CHAVELCTOCTB, &HISTORICO,
            &CONTRAPARTIDA, &DESCRCONTACONTRAPARTIDA, &DESCRCONTA, &VALORLCTOCTB, &CODIGOPART, &DESCRPART,
            &VALORSALDOCTB, &CODIGOESTAB, &APELIDOESTAB, &NOMEUSUARIO, &CODIGOORIGLCTOCTB, &ORIGEMLCTO, &NUMERODCTO};
        // in the order of kCampos
        for (size_t i = 0; i < std::size(campos); ++i) {
            *campos[i] = ds.FieldByName(QLatin1String(kCampos[i].nome));
            // Ends as the highest column index plus one, the number of cells a LinhaNova needs so
            // that any mapped field can be set by its own column index.
            colunas = std::max(colunas, (*campos[i])->Coluna() + 1);
        }
    }
    int colunas = 0;
    TField *CODIGOEMPRESA, *CONTACTB, *CONTROLASTYLE, *CLASSIFCONTA, *NATURCONTA, *APELIDOCONTA, *VALORSALDOANT,
           *VALORLCTODEB, *VALORLCTOCRED, *VALORSALDODEB, *VALORSALDOCRED, *DATALCTOCTB, *CHAVELCTOCTB, *HISTORICO,
           *CONTRAPARTIDA, *DESCRCONTACONTRAPARTIDA, *DESCRCONTA, *VALORLCTOCTB, *CODIGOPART, *DESCRPART,
           *VALORSALDOCTB, *CODIGOESTAB, *APELIDOESTAB, *NOMEUSUARIO, *CODIGOORIGLCTOCTB, *ORIGEMLCTO, *NUMERODCTO;
};

// A new result row, its cells already in the result's storage.
struct TVornDPConsultaContaCtb::LinhaNova : TnLinhaCarregada
{
    // Cells that are not set stay invalid. GravarSaldoAnterior relies on this when it copies a row
    // over an existing one and skips the invalid cells.
    explicit LinhaNova(const TMapClientDataSet& m) : TnLinhaCarregada(m.colunas) {}
};

// What an account's walk starts with: its nature, its opening balance and which rows it writes.
struct TVornDPConsultaContaCtb::Decisao
{
    // Nada writes no row. SoCabecalho writes the heading and opening rows and passes over the
    // entries. Cabecalho writes them at once and then reads the entries. CabecalhoNoPrimeiro holds
    // them back until an entry passes the filters, so an account whose entries are all left out
    // leaves no trace in the result.
    enum Acao { Nada, SoCabecalho, Cabecalho, CabecalhoNoPrimeiro } acao = Nada;
    // 1 is debit nature and -1 credit nature; DecidirConta can also set 0, for a group with no
    // nature configured.
    int natureza = 1;
    Decimal saldoAnterior;
};

// Rows and amounts of the whole result, asked of the database.
struct TVornDPConsultaContaCtb::Totais
{
    // Counts title, opening and entry rows alike, so that it matches what the walk writes when
    // read to its last page.
    qint64 linhas = 0;
    Decimal debitos, creditos, saldosAnteriores;
};

// The result's pages for its provider.
struct TVornDPConsultaContaCtb::Paginas : TnGeradorPaginas
{
    explicit Paginas(TVornDPConsultaContaCtb& dp) : dp(dp) {}
    // The dataset argument goes unused because the walk writes to nClientDataSet, the dataset this
    // provider is attached to in Executar.
    bool GerarPagina(TnClientDataSet&, int tamanho, bool primeira) override { return dp.GerarPagina(tamanho, primeira); }
    qint64 ContarLinhas() override { return dp.TotaisSelecao().linhas; }
    // These three amount columns can be summed without loading the remaining pages, because
    // TotaisSelecao gets them from the database. The comparison ignores case, and another field
    // name answers zero.
    Decimal SomarCampo(const QString& campo) override
    {
        const Totais& t = dp.TotaisSelecao();
        if (campo.compare(QLatin1String("VALORLCTODEB"), Qt::CaseInsensitive) == 0)
            return t.debitos;
        if (campo.compare(QLatin1String("VALORLCTOCRED"), Qt::CaseInsensitive) == 0)
            return t.creditos;
        if (campo.compare(QLatin1String("VALORSALDOANT"), Qt::CaseInsensitive) == 0)
            return t.saldosAnteriores;
        return Decimal();
    }
    TVornDPConsultaContaCtb& dp;
};

// An account of the list.
struct TVornDPConsultaContaCtb::ContaPlano
{
    qint64 conta = 0;
    // 2 is an account that takes entries; 1 is a group, which CriarPlanoEspec replaces by the
    // accounts under its classification. The list built there holds type 2 accounts.
    int tipo = 2;
    QString classif, descr, apelido;
};

// What one run reads and builds; freed when the run ends, or kept while its pages are read.
struct TVornDPConsultaContaCtb::Execucao
{
    // Sorted by CriarPlanoEspec and left unchanged afterwards: the walk and its blocks refer to
    // accounts by their index here (conta, blocoAte), so a change while pages are being read would
    // shift the position.
    std::vector<ContaPlano> contas;
    QHash<qint64, QString> contraPartida;
    QHash<int, QString> usuarios;
    QHash<int, QString> historicos;
    struct Saldo { Decimal deb, cred; };
    // Opening debits and credits, added up per account. saldoAtual below keeps its rows apart
    // instead, because DecidirConta converts them one at a time before adding.
    QHash<qint64, Saldo> saldoAnt;
    QHash<qint64, std::vector<Saldo>> saldoAtual;
    // Filled in a run that reads all its entries at once, where it lets PosicionarConta turn down
    // an account without a search. A paged run leaves it empty and relies on movimentos and the
    // block read.
    QSet<qint64> contasComMovimento;
    Nutildb::TnResultadoSQL lctos;
    std::unique_ptr<TnApelidoEstab> apelido;
    std::unique_ptr<TnExportacaoArquivos> exportacao;
    QList<int> naturezas;
    QString classifCliente, classifFornec;
    bool temForm = false;
    bool imprimindo = false;
    qint64 noResultado = 0;   // rows added to the result since it was last emptied
    // True from the start of a CabecalhoNoPrimeiro account until its first accepted entry. It
    // belongs to the run so that the pending heading survives a page break.
    bool deveGerarCabecalho = false;
    // the walk: the account being written, whether its entries are being read, the current row
    size_t conta = 0;
    // True between the start of an account and its last entry. When a page ends in the middle of
    // an account, this keeps the next call of Gerar from writing the heading again and resetting
    // the running balance.
    bool lendoConta = false;
    // The entry dataset stands on a row that has not been handled yet.
    bool temLinha = false;
    qint64 postadas = 0;   // rows written by the current call of Gerar
    // paged: entries read in blocks from the account where the walk is: the next accounts whole,
    // as many as their counted sides allow, or a busier account by itself in blocks of its order,
    // each after the last row of the one before
    bool paginado = false;
    // sqlTodos covers the whole selection and serves the full read, the counts and the totals.
    // sqlConta reads one account through :rz_conta and :rz_data. sqlContas carries the
    // kContasBloco marker, to be replaced by account codes. Each goes with its own parameter map,
    // since the parameters are created while the text is built.
    QString sqlTodos, sqlConta, sqlContas;
    QVariantMap paramsTodos, paramsConta, paramsContas;
    QStringList ordem;
    qint64 contaLida = 0;
    // The last block read reached its row limit, so more entries of the account may follow.
    bool blocoCompleto = false;
    size_t blocoAte = 0;   // the accounts before it are in the block read (or in none)
    bool varias = false;   // the block holds several whole accounts
    // Entry sides per account as the query returns them, before the side and complement filters,
    // because they measure how much a block will read and not how much it will write.
    std::unique_ptr<QHash<qint64, qint64>> movimentos;
    std::unique_ptr<Totais> totais;
    // fields of the entry dataset
    TField *CONTA = nullptr, *CHAVELCTOCTB = nullptr, *CODIGOESTAB = nullptr, *DATALCTOCTB = nullptr,
           *NUMERODCTO = nullptr, *ORIGEM = nullptr, *VALORLCTOCTB = nullptr, *CODIGOORIGLCTOCTB = nullptr,
           *CODIGOHISTCTB = nullptr, *COMPLHIST = nullptr, *CODIGOUSUARIO = nullptr, *CONTRAPARTIDA = nullptr,
           *CODIGOPART = nullptr, *DESCRPART = nullptr;
    QString complemento;
    // conversions at the two dates of a run
    QDate dataCotacao;
    // -1 means no rate has been asked for in this run, so the first conversion loads one.
    int moedaCotacao = -1;
};

TVornDPConsultaContaCtb::TVornDPConsultaContaCtb()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Razão de Contas Contábeis");
    Menu.atalho = QStringLiteral("Shift+Ctrl+F8");
    Menu.imagem = 70;
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Consulta de Razão Contas Contábeis");

    using T = TnTipoParam;
    // The aliases are the contract with the rest of the class: LerParametros, SqlLancamentos and
    // the report action look the values up by these texts. The combos store the value after "=",
    // such as "1" for "Fiscal", and that value is what the code compares.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("vIruRUZeredad", "CodigoEmpresa").MultiSelecao(),
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb").MultiSelecao(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("rAzaZODedav", "CodigoEstab").MultiSelecao(),
        TnDefParam("pValorMin", "Valor Mínimo", T::Numerico).Dicionario("DicNumerico"),
        TnDefParam("pValorMax", "Valor Máximo", T::Numerico).Dicionario("DicNumerico"),
        TnDefParam("pNumDocumento", "Número Documento", T::LinkConsulta).Link("VornDCLctoCtb", "NUMERODCTO"),
        TnDefParam("pCodigoHist", "Históricos", T::LinkConsulta).Dicionario("CODIGOHISTCTB").Link("VornDCHistoricoCtb", "CODIGOHISTCTB").MultiSelecao(),
        TnDefParam("pComplementoHist", "Complemento Histórico", T::Texto),
        TnDefParam("pCodigoUsuario", "Usuários", T::LinkConsulta).Dicionario("CodigoUsuario").Link("VornDCUsuario", "CodigoUsuario").MultiSelecao(),
        TnDefParam("pCodigoOrigLctoCtb", "Origens", T::LinkConsulta).Dicionario("CodigoOrigLctoCtb")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pCodigoLoteCtb", "Lotes", T::LinkConsulta).Dicionario("CodigoLoteCtb").Link("VornDCLoteCtb", "CodigoLoteCtb").MultiSelecao(),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto),
        TnDefParam("pReferReport", "", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pContasSemMov", "Imprimir Contas com Saldo e Sem Movimento", T::SimNao, "0").Dicionario("DICSIMNAO"),
        TnDefParam("pOcultarClienteFornecedor", "Ocultar Cliente/Fornecedor", T::Combo, "0")
            .Itens("Não Ocultar=0;Ocultar Contas sem Saldo=2;Ocultar Contas sem Movimento=1;Ocultar Todos=3").Requerido(),
        TnDefParam("pListarDebCred", "Listar Débito/Crédito", T::Combo, "A").Itens("Débito=D;Crédito=C;Ambos=A").Requerido()
            .Hint("Listar valores referentes a Débitos, Créditos ou Ambos"),
        TnDefParam("pOrdem", "Ordenar", T::Combo, "1").Itens("Débito/Crédito=1;Seqüência=2").Requerido()
            .Hint("Informe a ordem dos lançamentos das contas contábeis"),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::Texto).MultiSelecao().Oculto(),
        TnDefParam("pCodigoIdioma", "", T::Texto).Oculto(),
        TnDefParam("pTotalizarSaldoAnterior", "Totalizar Saldo Anterior", T::SimNao, "0").Dicionario("DICSIMNAO").Oculto(),
        TnDefParam("pEstaImprimindoRelatorio", "", T::SimNao, "0").Dicionario("DICSIMNAO").Oculto().NaoSalvar(),
    });
    npqPowerParam.npqPowerParamParamExit = [this](TnpqPowerParam*, TnParam* p) { npqPowerParamParamExit(p); };

    CriarCampos();
    // Exposes the result dataset under the name "dataset" among the objects of the parameter set.
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());

    // "Editar" and "Novo" of the grid: the entry register on the row's company and key
    auto editar = std::make_unique<TnActAbrirCadastro>();
    editar->Name = QStringLiteral("nActAbrirLctoCtb");
    editar->Category = QStringLiteral("Actions Orvane");
    editar->Caption = QStringLiteral("Editar");
    editar->Classe = kClasseLcto;
    editar->CamposMestre = editar->CamposDetalhe = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    // Hides "Editar" on title and opening rows, which have no entry key to open.
    editar->CondicaoVisivel = QStringLiteral("condMAIOR(CHAVELCTOCTB;0)");
    editar->ControlaDireito = false;
    editar->OnExecute = [this](TnAction&) { nActAbrirLctoCtbExecute(); };
    // Ownership moves to the action list; the member is a plain pointer used to run the action
    // later from the form's button.
    nActAbrirLctoCtb = static_cast<TnActAbrirCadastro*>(npqPowerParam.Acoes().Add(std::move(editar)));
    auto novo = std::make_unique<TnActAbrirCadastro>();
    novo->Name = QStringLiteral("nActAbrirLctoCtbNovo");
    novo->Category = QStringLiteral("Actions Orvane");
    novo->Caption = QStringLiteral("Novo");
    novo->Classe = kClasseLcto;
    novo->ControlaDireito = false;
    novo->OnExecute = [this](TnAction&) { actAbrirNovoLctoCtb(); };
    nActAbrirLctoCtbNovo = static_cast<TnActAbrirCadastro*>(npqPowerParam.Acoes().Add(std::move(novo)));
}

TVornDPConsultaContaCtb::~TVornDPConsultaContaCtb()
{
    // The provider and the page generator are members of this object, so the dataset is detached
    // from them before they are destroyed.
    nClientDataSet->SetProvider(nullptr);
    SelecaoAtual().Delete(kChave);
}

Nutilform::TnClassInfo TVornDPConsultaContaCtb::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaContaCtb>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaContaCtb::CriarCampos()
{
    TnClientDataSet& ds = *nClientDataSet;
    for (const Campo& c : kCampos) {
        // The amount columns need the precision argument; the remaining types have none to give.
        TField* f = c.tipo == ftFMTBcd ? ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, c.precisao)
                                       : ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
        Q_UNUSED(f);
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    // Hiding every field first makes kExibidos the full list of what the grid shows, so a column
    // added to kCampos stays out of sight until it is listed there too.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->Visible = false;
    for (const Exibido& e : kExibidos) {
        TField* f = ds.FieldByName(QLatin1String(e.nome));
        f->Visible = true;
        if (e.caption)
            f->DisplayLabel = QString::fromUtf8(e.caption);
        if (e.dicionario)
            f->Dicionario = QLatin1String(e.dicionario);
    }
    ds.FieldByName(QStringLiteral("DATALCTOCTB"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->Dicionario = QStringLiteral("CODIGOEMPRESA");
    ds.FieldByName(QStringLiteral("CODIGOESTAB"))->Dicionario = QStringLiteral("CODIGOESTAB");
    // row styles: entry rows on white, heading rows bold on light green, Tahoma -11
    FMap = std::make_unique<TMapClientDataSet>(ds);
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("CONTROLASTYLE"));
    // The values "1" and "2" are those written to CONTROLASTYLE by GravarLancamento and
    // GravarCabecalho. An opening row sets no value and so matches neither style.
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("1"), Nutilestilo::Estilo(false, -1, Nutilestilo::RGB(255, 255, 255)));
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("2"), Nutilestilo::Estilo(true, -1, Nutilestilo::RGB(192, 220, 192)));
}

void TVornDPConsultaContaCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetControlaDireito(false);
        a->SetCriarMenu(true);
    }
}

QString TVornDPConsultaContaCtb::Texto(const char* alias) const
{
    // An unknown alias gives an empty text just as an empty parameter does, so callers need no
    // separate test for a missing one.
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

void TVornDPConsultaContaCtb::LerParametros()
{
    // Empty or non-numeric text becomes 0, which the rest of the class reads as "none" for
    // currency and language and as "do not hide" for FOcultarClienteFornecedor.
    auto inteiro = [this](const char* alias) {
        return int(Nutilproduto::TextoParaInt64(Texto(alias), 0));
    };
    FTipoSaldoCtb = inteiro("pTipoSaldoCtb");
    FListarDebCred = Texto("pListarDebCred");
    DataInicial = npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate();
    DataFinal = npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FCodigoEmpresa = inteiro("pCodigoEmpresa");
    FCodigoEstab = Texto("pCodigoEstab");
    FCodigoIdioma = inteiro("pCodigoIdioma");
    FCodigoMoeda = inteiro("pCodigoMoeda");
    FOcultarClienteFornecedor = inteiro("pOcultarClienteFornecedor");
    FTotalizarSaldoAnterior = Texto("pTotalizarSaldoAnterior") == QLatin1String("1");
}

void TVornDPConsultaContaCtb::ValidarDado()
{
    // The old result goes first, so a run refused by one of the checks below does not leave rows
    // of other parameters on screen.
    nClientDataSet->EmptyDataSet();
    LerParametros();
    // the ledger's own date texts come before the host's generic ones
    if (!DataInicial.isValid())
        throw EnParam(QStringLiteral("pDataInicial"), QStringLiteral("Data inicial incorreta!"));
    if (!DataFinal.isValid())
        throw EnParam(QStringLiteral("pDataFinal"), QStringLiteral("Data final incorreta!"));
    if (DataInicial > DataFinal)
        throw EnParam(QStringLiteral("pDataInicial"), QStringLiteral("Data inicial maior que data final!"));
    TnDMPowerParam::ValidarDado();

    // A company outside IFRS works with balance type 0 whatever the parameter holds, which limits
    // the entries to types LN and LS.
    ControleOpcaoIFRS().SetCodigoEmpresa(FCodigoEmpresa);
    if (!ControleOpcaoIFRS().GetEhOptanteIFRS())
        FTipoSaldoCtb = 0;

    auto cfg = Nutildb::AbrirSQL(QStringLiteral("select DATAINICIALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = :pEmpresa"),
                                 {{QStringLiteral("pEmpresa"), FCodigoEmpresa}});
    if (!cfg->IsEmpty()) {
        const QDate inicioExerc = cfg->Fields(0)->AsDate();
        // The period cannot begin before the company's first exercise. With a start in January and
        // an exercise that begins in March, the run starts in March, and the opening row carries
        // the day before that new date.
        if (inicioExerc.isValid() && inicioExerc > DataInicial)
            DataInicial = inicioExerc;
    }
    // When true, amounts come already stored in the functional currency: the queries read
    // VALORLCTOMOEDA, the balances come from the functional currency repository and Converter
    // returns values untouched. When false with a currency chosen, amounts are read in the book
    // currency and converted.
    FGerarSaldoMoedaFuncional = FCodigoMoeda != 0
        && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, FCodigoEstab, DataInicial, DataFinal);
}

Decimal TVornDPConsultaContaCtb::Converter(Execucao& e, const Decimal& valor, const QDate& data)
{
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return valor;
    TnUtilCotacao& cot = ControleCotacao();
    // The rate is loaded again when the currency or the date changes. Within a run the dates are
    // the day before the period, for opening balances, and DataFinal, for entries and current
    // balances, so a long stretch of entries uses a single load.
    if (e.moedaCotacao != FCodigoMoeda || e.dataCotacao != data) {
        cot.DadosCotacao(FCodigoMoeda, data);
        e.moedaCotacao = FCodigoMoeda;
        e.dataCotacao = data;
    }
    return cot.ConverterValorEmMoeda(valor);
}

void TVornDPConsultaContaCtb::CriarPlanoEspec(Execucao& e)
{
    // The list feeds the account join in SqlLancamentos, so this method has to run before the
    // queries are built.
    FLstFiltroLctoCtb.clear();
    const QString contas = Texto("pContaCtb");
    QVariantMap params;
    params.insert(QStringLiteral("pEmpresa"), FCodigoEmpresa);
    QString w = QStringLiteral(" where P.CODIGOEMPRESA = :pEmpresa ");
    const QString tipos = TiposLancamento(FTipoSaldoCtb);
    if (!tipos.isEmpty())
        w += QStringLiteral(" and P.TIPOCONTROLECONTABIL in (%1)").arg(tipos);
    // Holds the codes the user's selection reaches directly. When a chosen group is opened up
    // below, these are passed over, so that such an account enters the list through its own plan
    // row, with the translated description where there is one.
    QSet<qint64> selecionadas;
    if (!contas.isEmpty()) {
        w += Nutilinclusao::FilterInterval(contas, QStringLiteral("P.CONTACTB"), params);
        auto sel = Nutildb::AbrirSQL(QStringLiteral(" select P.CONTACTB from PLANOESPEC P %1 order by P.CONTACTB ").arg(w), params);
        for (sel->First(); !sel->Eof(); sel->Next())
            selecionadas.insert(sel->Fields(0)->AsLargeInt());
    }
    const QString descr = FCodigoIdioma != 0
        ? QStringLiteral(",coalesce( (select I.DESCRCONTA from PLANOESPECIDIOMA I  where I.CODIGOEMPRESA = P.CODIGOEMPRESA "
                         " and I.CONTACTB = P.CONTACTB  and I.CODIGOIDIOMA = :pIdioma ), P.DESCRCONTA) DESCRCONTA ")
        : QStringLiteral(",P.DESCRCONTA ");
    // Added after the selection query has run, because that statement has no :pIdioma and the plan
    // query uses it only when a language is chosen.
    if (FCodigoIdioma != 0)
        params.insert(QStringLiteral("pIdioma"), FCodigoIdioma);
    auto plano = Nutildb::AbrirSQL(
        QStringLiteral("select P.CONTACTB ,P.TIPOCONTA ,P.CLASSIFCONTA %1 ,P.APELIDOCONTA from PLANOESPEC P %2").arg(descr, w), params);
    QSet<qint64> naLista;
    auto ler = [](TnClientDataSet& ds) {
        ContaPlano c;
        c.conta = ds.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
        c.tipo = ds.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger();
        c.classif = ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString();
        c.descr = ds.FieldByName(QStringLiteral("DESCRCONTA"))->AsString();
        c.apelido = ds.FieldByName(QStringLiteral("APELIDOCONTA"))->AsString();
        return c;
    };
    for (plano->First(); !plano->Eof(); plano->Next()) {
        ContaPlano c = ler(*plano);
        if (c.tipo == 2) {
            if (!naLista.contains(c.conta)) {
                naLista.insert(c.conta);
                e.contas.push_back(c);
            }
            // Filters are recorded only when accounts were chosen. With no choice the list stays
            // empty and the queries carry no account join.
            if (!contas.isEmpty())
                FLstFiltroLctoCtb.push_back(std::make_unique<TnFiltrosLctoCtb>(double(c.conta)));
        } else if (c.tipo == 1 && !contas.isEmpty()) {
            // A group is filtered by its classification prefix rather than by the codes of its
            // accounts, which keeps the query short however many accounts the group has.
            FLstFiltroLctoCtb.push_back(std::make_unique<TnFiltrosLctoCtb>(c.classif));
            // its analytic accounts, by the plan's own description and whatever their control type
            auto sub = Nutildb::AbrirSQL(
                QStringLiteral("select CONTACTB ,TIPOCONTA ,CLASSIFCONTA ,DESCRCONTA ,APELIDOCONTA from PLANOESPEC "
                               "where CODIGOEMPRESA = :pCodigoEmpresa and CLASSIFCONTA like(:pClassifConta) and TIPOCONTA = 2"),
                {{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}, {QStringLiteral("pClassifConta"), c.classif + u'%'}});
            for (sub->First(); !sub->Eof(); sub->Next()) {
                ContaPlano a = ler(*sub);
                // An account reached through two chosen groups, for instance 1 and 1.1, would
                // otherwise be walked twice and its entries shown twice.
                if (naLista.contains(a.conta) || selecionadas.contains(a.conta))
                    continue;
                naLista.insert(a.conta);
                e.contas.push_back(a);
            }
        }
    }
    // This order is the order of the accounts in the result. Ties keep the order in which they
    // were read.
    std::stable_sort(e.contas.begin(), e.contas.end(), [](const ContaPlano& a, const ContaPlano& b) {
        if (a.classif != b.classif)
            return a.classif < b.classif;
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        return a.descr < b.descr;
    });
}

QString TVornDPConsultaContaCtb::SqlLancamentos(Execucao& e, QVariantMap& params, Leitura leitura)
{
    // When the account is fixed by the block being read, the join of juncao is left out, because
    // the accounts in Execucao::contas already reflect the selection.
    const bool porConta = leitura != Leitura::Selecao;
    Q_UNUSED(e);
    const bool moedaFuncional = FCodigoMoeda != 0 && FGerarSaldoMoedaFuncional;
    const QString valor = moedaFuncional ? QStringLiteral("C.VALORLCTOMOEDA") : QStringLiteral("C.VALORLCTOCTB");
    const QString tipos = TiposLancamento(FTipoSaldoCtb);
    // An empty text becomes an invalid QVariant and not zero, so that a limit of 0 typed by the
    // user stays different from no limit.
    const QVariant valorMin = Texto("pValorMin").isEmpty() ? QVariant() : QVariant(npqPowerParam.Param(QStringLiteral("pValorMin")).GetAsDecimal());
    const QVariant valorMax = Texto("pValorMax").isEmpty() ? QVariant() : QVariant(npqPowerParam.Param(QStringLiteral("pValorMax")).GetAsDecimal());
    TnParam& numDoc = npqPowerParam.Param(QStringLiteral("pNumDocumento"));
    // The parameter itself is changed to upper case, since the query compares it with
    // UPPER(C.NUMERODCTO) and the user then sees the text that was searched for.
    if (!numDoc.IsEmpty() && numDoc.GetAsString() != numDoc.GetAsString().toUpper())
        numDoc.SetValue(numDoc.GetAsString().toUpper());
    const QString documento = numDoc.GetAsString().trimmed();

    // The conditions of one part; each part binds its own values.
    auto condicoes = [&](bool zeramento) {
        const QString data = zeramento ? QStringLiteral("C.DATAZERAMENTO") : QStringLiteral("C.DATALCTOCTB");
        const QString val = zeramento ? QStringLiteral("C.VALORZERAMENTO") : valor;
        QString c = FiltroIgual(QStringLiteral("C.CODIGOEMPRESA"), FCodigoEmpresa, params);
        c += FiltroEntre(data, DataInicial, DataFinal, params);
        // Both orders begin with the date, so no row after the resume point can be earlier than
        // the last date read. This bound spares the database the earlier entries; the exact cut is
        // the row comparison in LerBloco.
        if (leitura == Leitura::Conta)
            c += QStringLiteral(" and %1 >= :rz_data").arg(data);
        if (!tipos.isEmpty())
            c += QStringLiteral(" and C.TIPOLANCAMENTO in (%1)").arg(tipos);
        c += FiltroInclusion(QStringLiteral("C.CODIGOESTAB"), FCodigoEstab, params);
        c += FiltroMaiorIgual(val, valorMin, params);
        c += FiltroMenorIgual(val, valorMax, params);
        // Closing rows have no document, origin or lot of their own, so the conditions on these
        // columns are applied to the entries alone. Whether closings take part at all under such
        // filters is settled at the end of this method.
        if (!zeramento)
            c += FiltroIgual(QStringLiteral("UPPER(C.NUMERODCTO)"), documento.isEmpty() ? QVariant() : QVariant(documento), params);
        c += FiltroInclusion(QStringLiteral("C.CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
        c += FiltroInclusion(QStringLiteral("C.CODIGOHISTCTB"), Texto("pCodigoHist"), params);
        if (!zeramento) {
            c += FiltroInclusion(QStringLiteral("C.CODIGOORIGLCTOCTB"), Texto("pCodigoOrigLctoCtb"), params);
            c += FiltroInclusion(QStringLiteral("C.CODIGOLOTECTB"), Texto("pCodigoLoteCtb"), params);
        }
        // The active filter takes rows out: entries of the listed origins dated within the
        // filter's range are dropped, and entries outside the range stay. Closing rows are shown
        // with the fixed origin ZZ, so they are dropped in that range only when the list names ZZ.
        if (FFiltroLctoCtbAtivo) {
            const QString origens = Nutilinclusao::FilterInterval(FFiltroLctoCtb, QStringLiteral("C.CODIGOORIGLCTOCTB"), params);
            const bool comZZ = FFiltroLctoCtb.split(u';').contains(QStringLiteral("ZZ"), Qt::CaseInsensitive);
            if (!zeramento && !origens.isEmpty())
                c += QStringLiteral(" and not(C.DATALCTOCTB between %1 and %2 %3) ")
                         .arg(Nutilinclusao::NovoParametro(params, FDataInicialFiltroLctoCtb),
                              Nutilinclusao::NovoParametro(params, FDataFinalFiltroLctoCtb), origens);
            else if (zeramento && comZZ)
                c += QStringLiteral(" and not(C.DATAZERAMENTO between %1 and %2) ")
                         .arg(Nutilinclusao::NovoParametro(params, FDataInicialFiltroLctoCtb),
                              Nutilinclusao::NovoParametro(params, FDataFinalFiltroLctoCtb));
        }
        return c;
    };
    // The join that restricts a side's account to the selected accounts and classifications.
    auto juncao = [&](const QString& coluna) {
        // An empty filter list means no account was chosen, and a block already names its
        // accounts; in both cases a join would add nothing.
        if (FLstFiltroLctoCtb.empty() || porConta)
            return QString();
        QStringList codigos, classifs;
        for (const auto& f : FLstFiltroLctoCtb) {
            // Chosen accounts become a list of codes and chosen groups become LIKE prefixes,
            // joined with "or". Account 10 together with group 1.1 accepts an entry side on
            // account 10 or on one whose classification begins with 1.1. The list is not empty
            // here, so at least one of the two halves has text.
            if (f->TipoFiltro == TnTipoFiltroLctoCtb::tpContaCtb)
                codigos << QString::number(qint64(f->ContaCtb));
            else
                classifs << QStringLiteral("CLASSIFCONTA like %1").arg(Nutilinclusao::NovoParametro(params, f->ClassifConta + u'%'));
        }
        const QString a = codigos.isEmpty() ? QString()
                                            : Nutilinclusao::FilterInterval(codigos.join(u';'), QStringLiteral("CONTACTB"), params, false);
        const QString b = classifs.isEmpty() ? QString() : u'(' + classifs.join(QStringLiteral(" or ")) + u')';
        const QString ab = u'(' + a + (!a.isEmpty() && !b.isEmpty() ? QStringLiteral(" or ") : QString()) + b + u')';
        return QStringLiteral("join (select CODIGOEMPRESA, CONTACTB from PLANOESPEC where CODIGOEMPRESA = %1 and %2) P "
                              " on P.CODIGOEMPRESA = C.CODIGOEMPRESA and P.CONTACTB = C.%3 ")
            .arg(Nutilinclusao::NovoParametro(params, FCodigoEmpresa), ab, coluna);
    };
    const QString natureza = ExpressaoNatureza();
    auto daConta = [&](const QString& coluna) {
        // the plan's rows too: PostgreSQL would otherwise hash the whole plan for each block
        if (leitura == Leitura::Contas)
            return QStringLiteral(" and C.%1 in (%2) and PE.CONTACTB in (%2) ").arg(coluna, kContasBloco);
        // :rz_conta is not bound while the text is built; LerBloco gives it a value for each
        // block.
        return porConta ? QStringLiteral(" and C.%1 = :rz_conta ").arg(coluna) : QString();
    };
    // Each side of an entry is its own row: a debit part and a credit part that never hold the same
    // row (the side differs, and an entry has one participant row), hence "union all".
    // Sides of value zero are left out; a negative value stays on its side, so the running balance
    // moves as the stored balances do.
    auto parteLcto = [&](bool debito) {
        const QString conta = debito ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED");
        const QString contra = debito ? QStringLiteral("CONTACTBCRED") : QStringLiteral("CONTACTBDEB");
        // The nine arguments are replaced in a single pass, so a number sign of the pattern inside
        // an inserted fragment is not taken for a placeholder. The join and the conditions are
        // called again for each side because each part creates its own parameters.
        return QStringLiteral(
                   "select C.%1 CONTA ,C.CHAVELCTOCTB ,C.CODIGOESTAB ,C.DATALCTOCTB ,C.NUMERODCTO ,CAST('%2' as VarChar(1)) ORIGEM "
                   ",%3 VALORLCTOCTB ,C.CODIGOORIGLCTOCTB ,C.CODIGOHISTCTB ,C.COMPLHIST ,C.CODIGOUSUARIO ,C.%4 CONTRAPARTIDA, "
                   " %5 NATURCONTA ,PART.CODIGOPART ,PART.NOME DESCRPART ,CAST(0 as Integer) TIPOLINHA  from LCTOCTB C "
                   " join PLANOESPEC PE on PE.CODIGOEMPRESA = C.CODIGOEMPRESA and PE.CONTACTB = C.%1 "
                   " join CFGPLANOESPEC CFG on CFG.CODIGOEMPRESA = C.CODIGOEMPRESA "
                   " left join LCTOCTBPARTICIPANTE LP on LP.CODIGOEMPRESA = C.CODIGOEMPRESA and LP.CHAVELCTOCTB = C.CHAVELCTOCTB "
                   " left join PARTICIPANTE PART on PART.CODIGOEMPRESA = LP.CODIGOEMPRESA and PART.CODIGOPART = LP.CODIGOPART%6 "
                   " %7 where C.%1 is not null and %3 <> 0 %8 %9")
            .arg(conta, debito ? QStringLiteral("D") : QStringLiteral("C"), valor, contra, natureza,
                 debito ? QStringLiteral("DEB") : QStringLiteral("CRED"), juncao(conta), condicoes(false), daConta(conta));
    };
    auto parteZeramento = [&](bool debito) {
        const QString conta = debito ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED");
        const QString contra = debito ? QStringLiteral("CONTACTBCRED") : QStringLiteral("CONTACTBDEB");
        // The columns must match those of parteLcto in number, order and type, as the parts are
        // joined with "union all". Columns a closing does not have are filled with typed empty
        // values or nulls, and TIPOLINHA 1 keeps a closing apart from an entry that has the same
        // key number.
        return QStringLiteral(
                   "select C.%1 CONTA ,C.CHAVEZERAMENTO CHAVELCTOCTB ,C.CODIGOESTAB ,C.DATAZERAMENTO DATALCTOCTB "
                   ",CAST('' as VarChar(20)) NUMERODCTO ,CAST('%2' as VarChar(1)) ORIGEM ,C.VALORZERAMENTO VALORLCTOCTB "
                   ",CAST('ZZ' as VarChar(2)) CODIGOORIGLCTOCTB ,C.CODIGOHISTCTB ,C.COMPLHIST ,C.CODIGOUSUARIO ,C.%3 CONTRAPARTIDA, "
                   " %4 NATURCONTA ,CAST(NULL as Integer) CODIGOPART ,CAST('' AS VARCHAR(50)) DESCRPART ,CAST(1 as Integer) TIPOLINHA "
                   " from ZERAMENTOCTBMOEDA C "
                   " join PLANOESPEC PE on PE.CODIGOEMPRESA = C.CODIGOEMPRESA and PE.CONTACTB = C.%1 "
                   " join CFGPLANOESPEC CFG on CFG.CODIGOEMPRESA = C.CODIGOEMPRESA "
                   " %5 where C.%1 is not null %6 %7")
            .arg(conta, debito ? QStringLiteral("D") : QStringLiteral("C"), contra, natureza, juncao(conta), condicoes(true),
                 daConta(conta));
    };
    QString partes = parteLcto(true) + QStringLiteral(" union all ") + parteLcto(false);
    const QStringList origens = Texto("pCodigoOrigLctoCtb").split(u';', Qt::SkipEmptyParts);
    bool temZZ = origens.isEmpty();
    for (const QString& o : origens)
        temZZ = temZZ || o.trimmed().compare(QLatin1String("ZZ"), Qt::CaseInsensitive) == 0;
    // Closings join only when amounts are in the functional currency and no filter rules them out:
    // a document or lot filter could not match them, and an origin filter must include ZZ, the
    // code they are shown with. An empty origin list counts as including it.
    if (FGerarSaldoMoedaFuncional && documento.isEmpty() && Texto("pCodigoLoteCtb").isEmpty() && temZZ)
        partes += QStringLiteral(" union all ") + parteZeramento(true) + QStringLiteral(" union all ") + parteZeramento(false);
    // ORIGEMORD puts the side that increases the account first within a day. With nature 1 debits
    // get '1' and credits '2'; otherwise credits get '1' and debits '2'. ORIGCOD replaces a null
    // origin by an empty text so that it can take part in the comparison that resumes a block.
    return QStringLiteral(
               "select q.CONTA ,q.CHAVELCTOCTB ,q.CODIGOESTAB ,q.DATALCTOCTB ,q.NUMERODCTO ,q.ORIGEM ,q.VALORLCTOCTB "
               ",q.CODIGOORIGLCTOCTB ,q.CODIGOHISTCTB ,q.COMPLHIST ,q.CODIGOUSUARIO ,q.CONTRAPARTIDA, "
               "case when q.ORIGEM = 'D' then case when q.NATURCONTA = 1 then '1' else '2' end "
               "else case when q.NATURCONTA = 1 then '2' else '1' end end ORIGEMORD ,q.CODIGOPART ,q.DESCRPART "
               ",coalesce(q.CODIGOORIGLCTOCTB, '') ORIGCOD ,q.TIPOLINHA from (%1) q ")
        .arg(partes);
}

QString TVornDPConsultaContaCtb::SqlConsultaLancamentos(QVariantMap& params)
{
    Execucao e;
    // Gives the statement with no account or origin filter of an earlier run by clearing that
    // state on the object, not on a copy. Period, company and currency are those already held in
    // the members, so the parameters must have been read before.
    FLstFiltroLctoCtb.clear();
    FFiltroLctoCtbAtivo = false;
    return SqlLancamentos(e, params) + kOrdemTodos;
}

void TVornDPConsultaContaCtb::Executar()
{
    TnDMPowerParam::Executar();
    TnClientDataSet& r = *nClientDataSet;
    // a new run drops the pages of the last
    r.SetProvider(nullptr);
    FProvedor.SetGeradorPaginas(nullptr);
    // The old run is released after the provider has let go of its pages, because GerarPagina
    // works on it.
    FExecucao.reset();
    // Held locally until the queries are ready. A paged run moves it to FExecucao to outlive this
    // method; any other way out, including an exception, frees it here.
    auto execucao = std::make_unique<Execucao>();
    Execucao& e = *execucao;
    FCancelada = false;
    FValorSaldoAnteriorDebito = FValorSaldoAnteriorCredito = Decimal();
    FReport = Nutilobjeto::ObterOpcional<TnrwReport>(Texto("pReferReport"));
    e.apelido = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);
    e.exportacao = std::make_unique<TnExportacaoArquivos>(QStringLiteral("Razao_Contas_Contabeis_"),
                                                          Texto("pEstaImprimindoRelatorio") == QLatin1String("1"));
    e.temForm = Form() != nullptr;
    e.imprimindo = Texto("pEstaImprimindoRelatorio") == QLatin1String("1");
    // a report and the one opening row of the whole run need every row at once
    e.paginado = (e.temForm || ResultadoPorPaginas) && !e.imprimindo && !FTotalizarSaldoAnterior;
    r.DisableControls();
    // Without an index the rows keep the order in which they are written, which the running
    // balance depends on.
    r.SetIndexFieldNames(QString());
    r.EmptyDataSet();
    // Runs on the early return, on an exception and on both normal ends. Ending the load comes
    // before First, so that the rows added are part of the result when the cursor is placed. The
    // account filters can go because the query texts are complete by then.
    auto fim = qScopeGuard([&] {
        r.TerminarCarga();
        r.First();
        r.EnableControls();
        FLstFiltroLctoCtb.clear();
    });

    // group natures and the entry filter
    if (e.temForm)
        SetProgressoTotal(0, QStringLiteral("Buscando Informações..."));
    {
        auto cfg = Nutildb::AbrirSQL(QStringLiteral("select NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4, NATURGRUPO5, "
                                                    "NATURGRUPO6, NATURGRUPO7, NATURGRUPO8, NATURGRUPO9 from CFGPLANOESPEC "
                                                    "where CODIGOEMPRESA = :pEmpresa"),
                                     {{QStringLiteral("pEmpresa"), FCodigoEmpresa}});
        // A missing configuration row or a null nature counts as 0, which DecidirConta answers
        // with a zero opening balance.
        for (int n = 0; n < 9; ++n)
            e.naturezas << (cfg->IsEmpty() || cfg->Fields(n)->IsNull() ? 0 : cfg->Fields(n)->AsInteger());
    }
    FFiltroLctoCtbAtivo = false;
    FFiltroLctoCtb.clear();
    // The filter configured in the system comes before the one in pFiltroOrigemLcto, which is read
    // only when the first is off and then applies to the whole period.
    if (Vornsfuncoes_u::FiltroLctoCtbAtivo()) {
        FFiltroLctoCtbAtivo = Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb, FFiltroLctoCtb);
    } else if (!Texto("pFiltroOrigemLcto").isEmpty()) {
        FFiltroLctoCtbAtivo = true;
        FDataInicialFiltroLctoCtb = DataInicial;
        FDataFinalFiltroLctoCtb = DataFinal;
        FFiltroLctoCtb = Texto("pFiltroOrigemLcto");
    }

    // accounts and contra-account descriptions
    CriarPlanoEspec(e);
    // With no account there is nothing to query. FExecucao stays empty, so later requests for
    // pages or totals answer false or zeros.
    if (e.contas.empty())
        return;
    {
        QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}};
        QString sql = QStringLiteral("select CONTACTB ,DESCRCONTA from PLANOESPEC   Where CODIGOEMPRESA= :pCodigoEmpresa ");
        const QString tipos = TiposLancamento(FTipoSaldoCtb);
        if (!tipos.isEmpty())
            sql += QStringLiteral(" and TIPOCONTROLECONTABIL in (%1)").arg(tipos);
        auto cp = Nutildb::AbrirSQL(sql, params);
        for (cp->First(); !cp->Eof(); cp->Next())
            e.contraPartida.insert(cp->Fields(0)->AsLargeInt(), cp->Fields(1)->AsString());
    }

    // customer and supplier classifications, balances, entries, users, histories
    {
        auto pad = Nutildb::AbrirSQL(QStringLiteral("select P.CLASSIFCLIENTE, P.CLASSIFFORNEC from CFGPLANOPADRAO P "
                                                    "join CFGEMPRESACTB E on E.CODIGOPADRAO = P.CODIGOPADRAO "
                                                    "where E.CODIGOEMPRESA = :pEmpresa"),
                                     {{QStringLiteral("pEmpresa"), FCodigoEmpresa}});
        if (!pad->IsEmpty()) {
            e.classifCliente = pad->Fields(0)->AsString().trimmed();
            e.classifFornec = pad->Fields(1)->AsString().trimmed();
        }
    }
    TnParansSaldoCtb p;
    p.TipoSaldoCtb = TnTipoSaldoCtb(FTipoSaldoCtb);
    p.CodigoEmpresa = FCodigoEmpresa;
    p.CodigoEstab = FCodigoEstab;
    p.DataInicial = DataInicial;
    p.DataFinal = DataFinal;
    p.CodigoHistCtb = Texto("pCodigoHist");
    p.CodigoMoeda = FCodigoMoeda;
    p.RelacionarFilial = false;
    const QString origLcto = Texto("pCodigoOrigLctoCtb"), filtroOrigem = Texto("pFiltroOrigemLcto");
    p.ConsiderarFiltroLctoCtb = !origLcto.isEmpty() || !filtroOrigem.isEmpty();
    // With both texts present they are joined with "; ", so "AB" and "CD" give "AB; CD". With one
    // or none, plain concatenation already gives the right text.
    p.FiltroLctoAtivo = !origLcto.isEmpty() && !filtroOrigem.isEmpty() ? origLcto + QStringLiteral("; ") + filtroOrigem
                                                                       : origLcto + filtroOrigem;
    std::unique_ptr<TVornRepositorioSaldoCtbBase> repositorio;
    // The same condition that makes SqlLancamentos read the functional currency column, so opening
    // balances and entries are in one currency and can be added.
    if (FCodigoMoeda != 0 && FGerarSaldoMoedaFuncional)
        repositorio = std::make_unique<TVornRepositorioSaldoCtbMoedaFuncional>();
    else
        repositorio = std::make_unique<TVornRepositorioSaldoCtb>();
    if (auto ant = repositorio->CriarMovSaldoCtbAnterior(p)) {
        TnMapMovSaldoCtb m(*ant);
        for (ant->First(); !ant->Eof(); ant->Next()) {
            // An account can come in several rows; operator[] starts it at zero and the sums build
            // its single opening balance.
            Execucao::Saldo& s = e.saldoAnt[m.CONTACTB->AsLargeInt()];
            s.deb += m.VALORDEB->AsDecimal();
            s.cred += m.VALORCRED->AsDecimal();
        }
    }
    // Current balances serve just to decide whether a customer or supplier account is hidden, so
    // they are not read when that option is off.
    if (FOcultarClienteFornecedor != 0) {
        TnParansSaldoCtb pa = p;
        if (!e.classifFornec.isEmpty() || !e.classifCliente.isEmpty()) {
            QStringList classifs;
            // The classifications travel as SQL literals in a comma separated list, so quotes
            // inside them are doubled.
            if (!e.classifFornec.isEmpty())
                classifs << u'\'' + QString(e.classifFornec).replace(u'\'', QStringLiteral("''")) + u'\'';
            if (!e.classifCliente.isEmpty())
                classifs << u'\'' + QString(e.classifCliente).replace(u'\'', QStringLiteral("''")) + u'\'';
            pa.FiltroClassificacao = classifs.join(u',');
        }
        if (auto atual = repositorio->CriarMovSaldoCtbAtual(pa)) {
            TnMapMovSaldoCtb m(*atual);
            for (atual->First(); !atual->Eof(); atual->Next())
                e.saldoAtual[m.CONTACTB->AsLargeInt()].push_back({m.VALORDEB->AsDecimal(), m.VALORCRED->AsDecimal()});
        }
    }
    const int ordem = int(Nutilproduto::TextoParaInt64(Texto("pOrdem"), 1));
    e.ordem = ordem == 2 ? kOrdemSequencia : kOrdemDebCred;
    // Built in both modes: the full read uses it directly, and a paged run needs it for the counts
    // and totals. All three texts are made here, while the account and origin filters of this run
    // are still in place.
    e.sqlTodos = SqlLancamentos(e, e.paramsTodos);
    if (e.paginado) {
        e.sqlConta = SqlLancamentos(e, e.paramsConta, Leitura::Conta);
        e.sqlContas = SqlLancamentos(e, e.paramsContas, Leitura::Contas);
    } else {
        e.lctos.reset(Nutildb::ExecutarSQLFDSQLite(e.sqlTodos + kOrdemTodos, e.paramsTodos));
        LigarCampos(e);
        TnClientDataSet& l = *e.lctos;
        // Read once before the index is set, to know which accounts have entries; PosicionarConta
        // then spares a search for the others.
        for (l.First(); !l.Eof(); l.Next())
            e.contasComMovimento.insert(e.CONTA->AsLargeInt());
        // CONTA comes first because PosicionarConta searches by account alone and ProximoLcto ends
        // an account when the code changes. The remaining columns give the order chosen in pOrdem.
        l.SetIndexFieldNames(ordem == 2 ? QStringLiteral("CONTA;DATALCTOCTB;CHAVELCTOCTB;ORIGEMORD;ORIGEM")
                                        : QStringLiteral("CONTA;DATALCTOCTB;ORIGEMORD;CODIGOORIGLCTOCTB;ORIGEM;CHAVELCTOCTB"));
    }
    {
        auto u = Nutildb::AbrirSQL(QStringLiteral("select U.CODIGOUSUARIO, U.NOMEUSUARIO from USUARIO U order by U.CODIGOUSUARIO "));
        // Cut to 20 characters, the size of the NOMEUSUARIO column in the result.
        for (u->First(); !u->Eof(); u->Next())
            e.usuarios.insert(u->Fields(0)->AsInteger(), Nutil::Capitalize(u->Fields(1)->AsString()).left(20));
        auto h = Nutildb::AbrirSQL(QStringLiteral("select H.CODIGOHISTCTB, H.DESCRHISTCTB from HISTORICOCTB H order by H.CODIGOHISTCTB"));
        for (h->First(); !h->Eof(); h->Next())
            e.historicos.insert(h->Fields(0)->AsInteger(), h->Fields(1)->AsString());
    }
    // Upper case here and on the entry's text in GravarSeAceito makes the search ignore case.
    e.complemento = Texto("pComplementoHist").toUpper();
    if (e.paginado) {
        // the first page now, the others as the grid scrolls
        FExecucao = std::move(execucao);
        // Created once and kept between runs, since it refers to this object and not to a
        // particular run.
        if (!FPaginas)
            FPaginas = std::make_unique<Paginas>(*this);
        FProvedor.SetGeradorPaginas(FPaginas.get());
        FProvedor.TamanhoPagina = TnDataSetProvider::PaginaPadrao;
        r.SetProvider(&FProvedor);
        // FExecucao is already in place at this point, as producing a page needs it.
        FProvedor.AbrirPaginas(r, QString());
        // The paged path ends here, without progress, export or a full walk; the remaining pages
        // come through GerarPagina.
        return;
    }
    if (e.temForm)
        SetProgressoTotal(qint64(e.contas.size()), QStringLiteral("Processando Lançamentos Contábeis..."));
    // With no effective limit the walk does not stop for a page and returns when the accounts end
    // or the user cancels.
    Gerar(e, std::numeric_limits<qint64>::max());
    r.TerminarCarga();
    // Closes the export with the rows still in the result, which is why the load is ended first.
    if (e.exportacao->Exportando())
        e.exportacao->Finalizar(r, this);
}

// The pointers belong to the dataset in e.lctos, so this has to follow each reset that brings in a
// new one; the old pointers are dangling from then on.
void TVornDPConsultaContaCtb::LigarCampos(Execucao& e)
{
    TnClientDataSet& l = *e.lctos;
    e.CONTA = l.FieldByName(QStringLiteral("CONTA"));
    e.CHAVELCTOCTB = l.FieldByName(QStringLiteral("CHAVELCTOCTB"));
    e.CODIGOESTAB = l.FieldByName(QStringLiteral("CODIGOESTAB"));
    e.DATALCTOCTB = l.FieldByName(QStringLiteral("DATALCTOCTB"));
    e.NUMERODCTO = l.FieldByName(QStringLiteral("NUMERODCTO"));
    e.ORIGEM = l.FieldByName(QStringLiteral("ORIGEM"));
    e.VALORLCTOCTB = l.FieldByName(QStringLiteral("VALORLCTOCTB"));
    e.CODIGOORIGLCTOCTB = l.FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"));
    e.CODIGOHISTCTB = l.FieldByName(QStringLiteral("CODIGOHISTCTB"));
    e.COMPLHIST = l.FieldByName(QStringLiteral("COMPLHIST"));
    e.CODIGOUSUARIO = l.FieldByName(QStringLiteral("CODIGOUSUARIO"));
    e.CONTRAPARTIDA = l.FieldByName(QStringLiteral("CONTRAPARTIDA"));
    e.CODIGOPART = l.FieldByName(QStringLiteral("CODIGOPART"));
    e.DESCRPART = l.FieldByName(QStringLiteral("DESCRPART"));
}

// Walks the accounts and writes rows until the limit, answering true when it stopped there and
// false when the walk ended or was cancelled. After a true answer the next call goes on from
// e.conta, e.lendoConta and e.temLinha. The accounts left may turn out to write nothing, so a true
// answer does not promise more rows.
bool TVornDPConsultaContaCtb::Gerar(Execucao& e, qint64 limite)
{
    e.postadas = 0;
    while (e.conta < e.contas.size()) {
        const ContaPlano& conta = e.contas[e.conta];
        if (!e.lendoConta) {
            // Tested before the account is started, so that an account put off to the next page
            // has written nothing and is started there in full.
            if (e.postadas >= limite)
                return true;
            // Progress and cancelling belong to the full walk; a page is a short piece of work and
            // skips both.
            if (!e.paginado) {
                if (FReport && FReport->CSLShowProgress(qint64(e.conta) + 1, qint64(e.contas.size()))) {
                    FCancelada = true;
                    SetCancelado(true);
                    return false;
                }
                if (e.temForm) {
                    IncProgressoTotal();
                    if (ProcessMessages()) {
                        FCancelada = true;
                        return false;
                    }
                }
            }
            const bool temMovimento = PosicionarConta(e, conta.conta);
            e.temLinha = temMovimento;
            // False covers the accounts with nothing to write and those that wrote just their
            // heading; both go on to the next account without reading entries.
            if (!IniciarConta(e, conta, temMovimento)) {
                ++e.conta;
                continue;
            }
            e.lendoConta = true;
        }
        while (e.temLinha) {
            // The limit is tested between entries, so a heading and its rows are not split and a
            // page may pass it slightly. With a limit of 100 and 99 rows written, a delayed title,
            // the opening row and the first entry bring it to 102 before the walk stops.
            if (e.postadas >= limite)
                return true;
            // An entry that is left out writes nothing and does not move the running balance, as
            // only GravarLancamento changes it.
            GravarSeAceito(e, conta);
            e.temLinha = ProximoLcto(e);
        }
        e.lendoConta = false;
        ++e.conta;
    }
    return false;
}

bool TVornDPConsultaContaCtb::GerarPagina(int tamanho, bool primeira)
{
    if (!FExecucao)
        return false;
    Execucao& e = *FExecucao;
    // The first page puts the walk back at the first account. blocoAte 0 forces a new read of
    // entries, while the counts and totals are kept because the selection has not changed.
    if (primeira) {
        e.conta = 0;
        e.lendoConta = e.temLinha = false;
        e.lctos.reset();
        e.blocoAte = 0;
        e.varias = false;
    }
    return Gerar(e, tamanho);
}

bool TVornDPConsultaContaCtb::PosicionarConta(Execucao& e, qint64 conta)
{
    if (e.paginado) {
        // The account lies beyond the block in memory. Reading a block moves blocoAte past at
        // least the current account.
        if (e.conta >= e.blocoAte)
            LerBlocoContas(e);
        // The block covers accounts whose count is zero, so no query was made for them.
        if (!e.lctos)
            return false;
        // A block of a single account holds nothing else and already stands on its first row, so
        // being non-empty is the whole test.
        if (!e.varias)
            return !e.lctos->IsEmpty();
    } else if (!e.contasComMovimento.contains(conta)) {
        return false;
    }
    // The nearest row may belong to a later account when this one has no entries, hence the
    // comparison of the code after the search.
    e.lctos->FindNearest({conta});
    return !e.lctos->Eof() && e.CONTA->AsLargeInt() == conta;
}

bool TVornDPConsultaContaCtb::ProximoLcto(Execucao& e)
{
    TnClientDataSet& l = *e.lctos;
    l.Next();
    // In a full read or a block of several accounts the rows of the next account follow directly,
    // so a change of code ends this one.
    if (!e.paginado || e.varias)
        return !l.Eof() && e.CONTA->AsLargeInt() == e.contas[e.conta].conta;
    if (!l.Eof())
        return true;
    // A block shorter than its limit was the last one, which saves a query that would find
    // nothing.
    if (!e.blocoCompleto)
        return false;
    // The new block replaces the one just finished. It comes back empty when the number of entries
    // is an exact multiple of the block size, so the answer depends on its content.
    LerBloco(e);
    return !e.lctos->IsEmpty();
}

// The block from the current account on: whole accounts, the account and the next ones until their
// counted sides would pass kLadosBloco, read in one query and ordered here by account and the
// account's own order; an account of more sides (or the list's last, read without counting) is read
// by itself in blocks of its order. On SQLite a query costs no round trip, and counting first cost
// more than it saved (1,000,000 entries: 29.5 s against 26.1 s): every account by itself.
void TVornDPConsultaContaCtb::LerBlocoContas(Execucao& e)
{
    // LerBloco takes a dataset left here as the point to resume from, so the previous account's
    // rows must be dropped before another account starts.
    e.lctos.reset();
    e.varias = false;
    const bool semContar = ConexaoHost().EhSQLite() || (e.conta + 1 == e.contas.size() && !e.movimentos);
    const QHash<qint64, qint64>* movimentos = semContar ? nullptr : &Movimentos(e);
    // Above the limit the account is read alone, and blocoAte marks just this one account as
    // covered. Its further blocks are fetched by ProximoLcto.
    if (!movimentos || movimentos->value(e.contas[e.conta].conta) > kLadosBloco) {
        e.contaLida = e.contas[e.conta].conta;
        e.blocoAte = e.conta + 1;
        LerBloco(e);
        return;
    }
    QStringList contas;
    qint64 lados = 0;
    size_t i = e.conta;
    // With counted sides of 3000, 0, 1500 and 800, the first three accounts form the block (4500),
    // and the fourth stops it because 5300 passes 5000. The first account cannot stop the loop,
    // since larger ones were dealt with above, so a block always moves forward.
    for (; i < e.contas.size(); ++i) {
        const qint64 n = movimentos->value(e.contas[i].conta);
        // An account without entries adds no code to the query but still counts as covered through
        // blocoAte, so the walk passes it without asking the database.
        if (n <= 0)
            continue;
        if (lados + n > kLadosBloco)
            break;
        lados += n;
        contas << QString::number(e.contas[i].conta);
    }
    e.blocoAte = i;
    if (contas.isEmpty())
        return;
    QString sql = e.sqlContas;
    // The codes go in as text because their number varies from block to block; they are integers
    // turned into strings, so no quoting is needed. The replacement reaches each occurrence of the
    // marker, in the parts of both sides.
    sql.replace(kContasBloco, contas.join(u','));
    e.lctos.reset(Nutildb::ExecutarSQLFDSQLite(sql, e.paramsContas));
    LigarCampos(e);
    e.varias = true;
    // The query carries no order of its own. The account first, then the run's order, gives the
    // same sequence of entries as an account read by itself.
    e.lctos->SetIndexFieldNames(QStringLiteral("CONTA;") + e.ordem.join(u';'));
}

const QHash<qint64, qint64>& TVornDPConsultaContaCtb::Movimentos(Execucao& e)
{
    // When the totals can be grouped by the database, one read gives both totals and counts. It
    // must be the installed run, because TotaisSelecao works on FExecucao. With a complement or a
    // currency that method goes through the entries row by row, so a separate count is cheaper.
    if (!e.movimentos && e.complemento.isEmpty() && FCodigoMoeda == 0 && FExecucao.get() == &e)
        TotaisSelecao();   // its grouped read counts them
    if (!e.movimentos) {
        auto m = std::make_unique<QHash<qint64, qint64>>();
        // Counts sqlTodos, which has the filters of the block queries but not the side and
        // complement filters, so the numbers match what a block will load.
        auto c = Nutildb::AbrirSQL(QStringLiteral("select t.CONTA, count(*) from (%1) t group by t.CONTA").arg(e.sqlTodos),
                                   e.paramsTodos);
        for (c->First(); !c->Eof(); c->Next())
            m->insert(c->Fields(0)->AsLargeInt(), c->Fields(1)->AsLargeInt());
        e.movimentos = std::move(m);
    }
    return *e.movimentos;
}

// The account's next block of entries: the first ones of the period, or those after the last row
// of the block read before it in the account's order.
void TVornDPConsultaContaCtb::LerBloco(Execucao& e)
{
    // A copy, so that the values for this block do not remain in the parameters shared by the next
    // ones.
    QVariantMap params = e.paramsConta;
    params.insert(QStringLiteral("rz_conta"), e.contaLida);
    QString depois;
    if (e.lctos && !e.lctos->IsEmpty()) {
        TnClientDataSet& l = *e.lctos;
        // The last row's values in the run's order become the starting point of the next block.
        // They are read before the dataset is replaced further down.
        l.Last();
        QStringList valores;
        for (int i = 0; i < e.ordem.size(); ++i) {
            const QString nome = QStringLiteral("rz_k%1").arg(i);
            params.insert(nome, l.FieldByName(e.ordem[i])->Value());
            valores << u':' + nome;
        }
        params.insert(QStringLiteral("rz_data"), l.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate());
        // SQL compares the lists from left to right: a later date passes, and the same date passes
        // only if the following columns are greater. The list and "order by" come from the same
        // e.ordem; if they differed, entries would be skipped or repeated at block borders.
        depois = QStringLiteral(" where (r.%1) > (%2) ").arg(e.ordem.join(QStringLiteral(", r.")), valores.join(QStringLiteral(", ")));
    } else {
        params.insert(QStringLiteral("rz_data"), DataInicial);
    }
    const int bloco = TnDataSetProvider::PaginaPadrao;
    e.lctos.reset(Nutildb::ExecutarSQLFDSQLite(QStringLiteral("select * from (%1) r %2 order by %3 limit %4")
                                                   .arg(e.sqlConta, depois, e.ordem.join(QStringLiteral(", ")))
                                                   .arg(bloco),
                                               params));
    LigarCampos(e);
    e.blocoCompleto = e.lctos->RecordCount() >= bloco;
    e.lctos->First();
}

// Decides from the balances and the presence of entries, without writing rows or touching the
// members that hold the walk's nature and running balance. That lets TotaisSelecao call it between
// two pages.
TVornDPConsultaContaCtb::Decisao TVornDPConsultaContaCtb::DecidirConta(Execucao& e, const ContaPlano& conta, bool temMovimento)
{
    Decisao d;
    const QChar primeiro = conta.classif.isEmpty() ? QChar(u'1') : conta.classif.at(0);
    // The group is the first digit of the classification: "3.1.02" uses the nature at index 2. An
    // empty classification, or one that starts with 0 or a non-digit, falls back to group 1.
    const int grupo = primeiro.isDigit() && primeiro != u'0' ? primeiro.digitValue() : 1;
    d.natureza = e.naturezas.value(grupo - 1, 0);
    // Makes a balance positive on the account's own side: with credit nature, debits of 300 and
    // credits of 1000 give 700. When a single side is listed, accounts of the opposite nature
    // start at zero, as do accounts with no nature.
    auto assinado = [&](const Execucao::Saldo& s) {
        if (d.natureza == 1 && FListarDebCred != QLatin1String("C"))
            return s.deb - s.cred;
        if (d.natureza == -1 && FListarDebCred != QLatin1String("D"))
            return s.cred - s.deb;
        return Decimal();
    };
    // Converted at the rate of the day before the period, the same day shown on the opening row.
    // An account without stored balances keeps zero.
    if (auto it = e.saldoAnt.constFind(conta.conta); it != e.saldoAnt.constEnd())
        d.saldoAnterior = Converter(e, assinado(*it), DataInicial.addDays(-1));
    Decimal saldoAtual;
    if (FOcultarClienteFornecedor != 0)
        for (const Execucao::Saldo& s : e.saldoAtual.value(conta.conta))
            saldoAtual += Converter(e, assinado(s), DataFinal);

    const bool temSaldoFinal = !(d.saldoAnterior + saldoAtual).IsZero();
    // The classification must equal the configured one, not merely begin with it. An empty
    // configured text is skipped, since it would otherwise match accounts with no classification.
    const bool clienteFornec = FOcultarClienteFornecedor != 0
        && ((!e.classifCliente.isEmpty() && conta.classif.compare(e.classifCliente, Qt::CaseInsensitive) == 0)
            || (!e.classifFornec.isEmpty() && conta.classif.compare(e.classifFornec, Qt::CaseInsensitive) == 0));
    if (clienteFornec) {
        const bool oculta = (FOcultarClienteFornecedor == 1 && temSaldoFinal && !temMovimento)
            || (FOcultarClienteFornecedor == 2 && !temSaldoFinal && temMovimento) || FOcultarClienteFornecedor == 3;
        // A customer or supplier account that is shown gets its heading straight away, even if the
        // side or complement filter then leaves out all its entries. Other accounts wait for the
        // first accepted entry.
        if (!oculta)
            d.acao = temMovimento ? Decisao::Cabecalho : Decisao::SoCabecalho;
    } else if (temMovimento) {
        d.acao = Decisao::CabecalhoNoPrimeiro;
    } else if (Texto("pContasSemMov") == QLatin1String("1") && !d.saldoAnterior.IsZero()) {
        // Without entries, an ordinary account appears only when the user asked for such accounts
        // and its opening balance is not zero.
        d.acao = Decisao::SoCabecalho;
    }
    return d;
}

// Sets the account's nature and opening balance and writes its heading when it comes first;
// answers whether its entries follow.
bool TVornDPConsultaContaCtb::IniciarConta(Execucao& e, const ContaPlano& conta, bool temMovimento)
{
    const Decisao d = DecidirConta(e, conta, temMovimento);
    FNaturConta = d.natureza;
    // From here on this member is the running balance, which GravarLancamento updates entry by
    // entry. It lives in the object and not in the run, and has to stay untouched between pages.
    FValorSaldoAlterior = d.saldoAnterior;
    e.deveGerarCabecalho = d.acao == Decisao::CabecalhoNoPrimeiro;
    if (d.acao == Decisao::Cabecalho || d.acao == Decisao::SoCabecalho)
        GravarCabecalho(e, conta);
    return d.acao == Decisao::Cabecalho || d.acao == Decisao::CabecalhoNoPrimeiro;
}

// The current entry, unless the side listed or the history's complement leaves it out.
void TVornDPConsultaContaCtb::GravarSeAceito(Execucao& e, const ContaPlano& conta)
{
    const QString lado = e.ORIGEM->AsString();
    if ((FListarDebCred == QLatin1String("C") && lado == QLatin1String("D"))
        || (FListarDebCred == QLatin1String("D") && lado == QLatin1String("C")))
        return;
    // Looks in the entry's own complement, not in the history description that is shown joined to
    // it.
    if (!e.complemento.isEmpty() && !e.COMPLHIST->AsString().toUpper().contains(e.complemento))
        return;
    // The flag is cleared before writing, so the heading and opening rows come out once, just
    // ahead of the first accepted entry.
    if (e.deveGerarCabecalho) {
        e.deveGerarCabecalho = false;
        GravarCabecalho(e, conta);
    }
    GravarLancamento(e, conta);
}

// Rows and amounts of the whole paged result: the entries that pass the side and complement
// filters, counted and summed by account in the database, and the heading and opening rows each
// account writes by the same decisions as the walk.
const TVornDPConsultaContaCtb::Totais& TVornDPConsultaContaCtb::TotaisSelecao()
{
    static const Totais vazio;
    if (!FExecucao)
        return vazio;
    Execucao& e = *FExecucao;
    // The result is kept for the life of the run, so asking for the row count and then for three
    // sums costs one read of the entries.
    if (e.totais)
        return *e.totais;
    // lidas counts the sides the query returns and aceitas those that would be written.
    // DecidirConta needs the first, as the walk decides on the presence of entries before
    // filtering them.
    struct PorConta { qint64 lidas = 0, aceitas = 0; Decimal deb, cred; };
    QHash<qint64, PorConta> contas;
    const bool converter = FCodigoMoeda != 0;   // amounts of a currency: as the walk reads them
    // The same side rule as in GravarSeAceito; the two must change together, or the count and the
    // sums would no longer agree with the rows.
    const auto aceita = [this](const QString& lado) {
        return !((FListarDebCred == QLatin1String("C") && lado == QLatin1String("D"))
                 || (FListarDebCred == QLatin1String("D") && lado == QLatin1String("C")));
    };
    if (e.complemento.isEmpty() && !converter) {
        // amounts summed as whole cents: exact on both engines
        auto c = Nutildb::AbrirSQL(
            QStringLiteral("select t.CONTA, t.ORIGEM, count(*), sum(cast(round(t.VALORLCTOCTB * 100) as bigint)) from (%1) t "
                           "group by t.CONTA, t.ORIGEM").arg(e.sqlTodos), e.paramsTodos);
        for (c->First(); !c->Eof(); c->Next()) {
            PorConta& p = contas[c->Fields(0)->AsLargeInt()];
            const qint64 n = c->Fields(2)->AsLargeInt();
            p.lidas += n;
            const QString lado = c->Fields(1)->AsString();
            if (!aceita(lado))
                continue;
            p.aceitas += n;
            // Whole cents back to an amount: 12345 becomes 123.45.
            const Decimal soma = Decimal::Div(Decimal(c->Fields(3)->AsLargeInt()), Decimal(100));
            (lado == QLatin1String("D") ? p.deb : p.cred) += soma;
        }
    } else {
        // the complement and the conversion are applied row by row, as the walk does
        auto c = ConexaoHost().ExecuteQuery(
            QStringLiteral("select t.CONTA, t.ORIGEM, t.COMPLHIST, t.VALORLCTOCTB from (%1) t").arg(e.sqlTodos), e.paramsTodos);
        while (c->Next()) {
            PorConta& p = contas[c->Value(0).toLongLong()];
            ++p.lidas;
            const QString lado = c->Value(1).toString();
            // The complement is tested in code with the same upper-case conversion as the walk,
            // because the database may treat accented letters differently.
            if (!aceita(lado) || (!e.complemento.isEmpty() && !c->Value(2).toString().toUpper().contains(e.complemento)))
                continue;
            ++p.aceitas;
            Decimal v;
            // The direct read of the column as Decimal is tried first; the generic conversion
            // covers values it cannot deliver.
            if (!c->ValorDecimal(3, v))
                v = Decimal::FromVariant(c->Value(3));
            (lado == QLatin1String("D") ? p.deb : p.cred) += Converter(e, v, DataFinal);
        }
    }
    // Leaves the counts for Movimentos, so that sizing the blocks needs no further query. It
    // stores lidas, because a block loads the filtered entries too.
    if (!e.movimentos) {
        e.movimentos = std::make_unique<QHash<qint64, qint64>>();
        for (auto it = contas.cbegin(); it != contas.cend(); ++it)
            e.movimentos->insert(it.key(), it.value().lidas);
    }
    auto t = std::make_unique<Totais>();
    // With a form each heading is a title row plus the opening row; without one GravarCabecalho
    // writes the opening row alone.
    const qint64 cabecalho = e.temForm ? 2 : 1;
    for (const ContaPlano& conta : e.contas) {
        const PorConta p = contas.value(conta.conta);
        const Decisao d = DecidirConta(e, conta, p.lidas > 0);
        // Repeats the delayed heading of the walk. In a form, an ordinary account with 40 entries
        // read and none accepted adds nothing, while with 5 accepted it adds 7 rows.
        const bool entradas = d.acao == Decisao::Cabecalho || (d.acao == Decisao::CabecalhoNoPrimeiro && p.aceitas > 0);
        if (d.acao == Decisao::SoCabecalho || entradas) {
            t->linhas += cabecalho;
            t->saldosAnteriores += d.saldoAnterior;
        }
        if (entradas) {
            t->linhas += p.aceitas;
            t->debitos += p.deb;
            t->creditos += p.cred;
        }
    }
    e.totais = std::move(t);
    return *e.totais;
}

void TVornDPConsultaContaCtb::CamposConta(LinhaNova& l, const ContaPlano& conta)
{
    l.Set(FMap->CONTACTB, conta.conta);
    l.Set(FMap->CLASSIFCONTA, conta.classif);
    // Any nature other than -1 is written as "D", including 0.
    l.Set(FMap->NATURCONTA, FNaturConta == -1 ? QStringLiteral("C") : QStringLiteral("D"));
    l.Set(FMap->DESCRCONTA, conta.descr);
    l.Set(FMap->APELIDOCONTA, conta.apelido);
}

QString TVornDPConsultaContaCtb::TextoValor(const Decimal& valor) { return Valor2(valor); }

QString TVornDPConsultaContaCtb::TextoSaldo(const Decimal& saldo) const
{
    // the account's mask: "#,##0.00D;#,##0.00C" (debit nature), "#,##0.00C;#,##0.00D" (credit), else "#,##0.00"
    if (FNaturConta == 1)
        return Valor2(saldo.Abs()) + (saldo < Decimal() ? u'C' : u'D');
    // The letter follows both nature and sign: on a credit account a balance of 50 is "50,00C" and
    // one of -50 is "50,00D". The amount itself is shown without a sign.
    if (FNaturConta == -1)
        return Valor2(saldo.Abs()) + (saldo < Decimal() ? u'D' : u'C');
    return Valor2(saldo);
}

// Puts the balance text in the general column and in that of its side. With nature 0 the text has
// no letter and goes to the credit column with a "C" added: 10 gives "10,00" in VALORSALDOCTB and
// "10,00C" in VALORSALDOCRED.
void TVornDPConsultaContaCtb::SaldoNosCampos(LinhaNova& l, const Decimal& saldo)
{
    const QString texto = TextoSaldo(saldo);
    l.Set(FMap->VALORSALDOCTB, texto);
    // on a new row: the other side stays empty
    if (texto.endsWith(u'D'))
        l.Set(FMap->VALORSALDODEB, texto);
    else
        l.Set(FMap->VALORSALDOCRED, FNaturConta == 0 ? Valor2(saldo.Abs()) + u'C' : texto);
}

// The row goes straight into the result's storage; the result shows the rows added so far when
// the export needs them (at the chunk size) and at the end of the run. A paged result holds only
// the pages read and exports nothing.
void TVornDPConsultaContaCtb::PostarLinha(Execucao& e, LinhaNova& l)
{
    TnClientDataSet& r = *nClientDataSet;
    // The cells are moved out, so the row object must not be used again after this call.
    r.AdicionarLinhaCarregada(std::move(l.v));
    ++e.postadas;
    if (e.paginado)
        return;
    ++e.noResultado;
    // Ending the load for each row would be costly, so it happens once the count reaches the
    // export's chunk size. It is left out while a report run is already exporting.
    const bool verificar = e.noResultado >= TnExportacaoArquivos::Limite() && !(e.imprimindo && e.exportacao->Exportando());
    if (verificar)
        r.TerminarCarga();
    e.exportacao->RegistrarLinha(r);
    // Taken from the dataset again, because the export step may have emptied the result after
    // writing out its rows.
    if (verificar)
        e.noResultado = r.RecordCount();
}

void TVornDPConsultaContaCtb::GravarCabecalho(Execucao& e, const ContaPlano& conta)
{
    // The title row is for the grid. A run without a form goes straight to the opening row, which
    // carries the account's code and description in its own fields.
    if (e.temForm) {
        LinhaNova l(*FMap);
        l.Set(FMap->HISTORICO, QStringLiteral("Conta: %1 - %2   %3").arg(conta.conta).arg(conta.classif, conta.descr));
        l.Set(FMap->CONTROLASTYLE, 2);
        PostarLinha(e, l);
    }
    GravarSaldoAnterior(e, conta);
}

void TVornDPConsultaContaCtb::GravarSaldoAnterior(Execucao& e, const ContaPlano& conta)
{
    TnClientDataSet& r = *nClientDataSet;
    LinhaNova l(*FMap);
    if (!FTotalizarSaldoAnterior) {
        CamposConta(l, conta);
        l.Set(FMap->DATALCTOCTB, DataInicial.addDays(-1));
        l.Set(FMap->HISTORICO, kSaldoAnterior);
        l.Set(FMap->VALORSALDOANT, FValorSaldoAlterior);
        SaldoNosCampos(l, FValorSaldoAlterior);
        PostarLinha(e, l);
        return;
    }
    // one opening row for the whole run
    r.TerminarCarga();
    // Leaves the cursor on the row when it is found; the reads through FMap and the Edit below
    // depend on that position. Rows still being loaded could not be located, hence the load is
    // ended first.
    const bool existe = r.Locate(QStringLiteral("HISTORICO"), kSaldoAnterior);
    CamposConta(l, conta);
    l.Set(FMap->DATALCTOCTB, DataInicial.addDays(-1));
    l.Set(FMap->HISTORICO, kSaldoAnterior);
    // VALORSALDOANT of the row holds the sum so far: after accounts of 100 and 250, a third of 50
    // finds 350 and writes 400.
    const Decimal acumulado = (existe ? FMap->VALORSALDOANT->AsDecimal() : Decimal()) + FValorSaldoAlterior;
    l.Set(FMap->VALORSALDOCTB, TextoSaldo(acumulado));
    l.Set(FMap->VALORSALDOANT, acumulado);
    // Debit and credit opening balances are added up in separate members, so both sides of the
    // single row show their own total. A text that does not end in "D" counts as credit, which
    // takes in accounts without a nature.
    if (!TextoSaldo(FValorSaldoAlterior).endsWith(u'D')) {
        FValorSaldoAnteriorCredito += FValorSaldoAlterior;
        l.Set(FMap->VALORSALDOCRED, Valor2(FValorSaldoAnteriorCredito.Abs()) + u'C');
    } else {
        FValorSaldoAnteriorDebito += FValorSaldoAlterior;
        l.Set(FMap->VALORSALDODEB, Valor2(FValorSaldoAnteriorDebito.Abs()) + u'D');
    }
    if (!existe) {
        PostarLinha(e, l);
        return;
    }
    r.Edit();
    for (int i = 0; i < r.FieldCount(); ++i) {
        TField* f = r.Fields(i);
        // Cells not set are passed over, so an account on the credit side does not wipe out the
        // debit total written by an earlier one. The account fields, on the other hand, end up
        // with those of the last account.
        if (l.v[size_t(f->Coluna())].isValid())
            f->SetValue(r.ValorDaCelula(*f, l.v[size_t(f->Coluna())]));
    }
    r.Post();
}

void TVornDPConsultaContaCtb::GravarLancamento(Execucao& e, const ContaPlano& conta)
{
    LinhaNova l(*FMap);
    CamposConta(l, conta);
    l.Set(FMap->DATALCTOCTB, e.DATALCTOCTB->AsDate());
    l.Set(FMap->NUMERODCTO, e.NUMERODCTO->AsString());
    l.Set(FMap->CHAVELCTOCTB, e.CHAVELCTOCTB->AsLargeInt());
    l.Set(FMap->CONTROLASTYLE, 1);
    // The shown text needs the history's description; an entry without a history code, or with one
    // that is not registered, leaves HISTORICO empty.
    if (!e.CODIGOHISTCTB->IsNull()) {
        auto h = e.historicos.constFind(e.CODIGOHISTCTB->AsInteger());
        if (h != e.historicos.constEnd())
            l.Set(FMap->HISTORICO, Nutil::MontarHist(*h, e.COMPLHIST->AsString()));
    }
    if (!e.CONTRAPARTIDA->IsNull()) {
        const qint64 contra = e.CONTRAPARTIDA->AsLargeInt();
        l.Set(FMap->CONTRAPARTIDA, contra);
        // A contra account outside the balance type's control types is not in the table and gives
        // an empty description, while its code is still shown.
        l.Set(FMap->DESCRCONTACONTRAPARTIDA, e.contraPartida.value(contra));
    }
    // Entries are converted at the rate of the period's last day, not at that of their own date,
    // the same as in TotaisSelecao.
    const Decimal v = Converter(e, e.VALORLCTOCTB->AsDecimal(), DataFinal);
    const QString lado = e.ORIGEM->AsString();
    const bool debito = lado == QLatin1String("D");
    if (debito) {
        l.Set(FMap->VALORLCTODEB, v);
        l.Set(FMap->VALORLCTOCTB, Valor2(v) + u'D');
    } else {
        l.Set(FMap->VALORLCTOCRED, v);
        l.Set(FMap->VALORLCTOCTB, Valor2(v) + u'C');
    }
    // Adds on the account's own side and subtracts on the other. On a credit account that opens
    // with 700, a debit of 200 leads to 500 and a credit of 100 then to 600. A nature of 0 follows
    // the credit rule.
    if (debito == (FNaturConta == 1))
        FValorSaldoAlterior += v;
    else
        FValorSaldoAlterior -= v;
    SaldoNosCampos(l, FValorSaldoAlterior);
    if (!e.CODIGOESTAB->IsNull()) {
        l.Set(FMap->CODIGOESTAB, e.CODIGOESTAB->AsInteger());
        l.Set(FMap->APELIDOESTAB, e.apelido->Apelido(e.CODIGOESTAB->AsInteger()));
    }
    l.Set(FMap->CODIGOEMPRESA, FCodigoEmpresa);
    // A null user code takes the same path as a code that is not found, and both are shown as
    // "Desconhecido".
    const auto u = e.CODIGOUSUARIO->IsNull() ? e.usuarios.constEnd() : e.usuarios.constFind(e.CODIGOUSUARIO->AsInteger());
    l.Set(FMap->NOMEUSUARIO, u != e.usuarios.constEnd() ? *u : QStringLiteral("Desconhecido"));
    l.Set(FMap->CODIGOORIGLCTOCTB, e.CODIGOORIGLCTOCTB->AsString());
    l.Set(FMap->ORIGEMLCTO, lado);
    if (!e.CODIGOPART->IsNull())
        l.Set(FMap->CODIGOPART, e.CODIGOPART->AsInteger());
    l.Set(FMap->DESCRPART, e.DESCRPART->AsString());
    PostarLinha(e, l);
}

void TVornDPConsultaContaCtb::DepoisExecutareFecharTransacao()
{
    TnDMPowerParam::DepoisExecutareFecharTransacao();
    // Tells the user, once the transaction is closed, that the origin filter left entries out of
    // this result.
    if (FFiltroLctoCtbAtivo)
        nMessageDlg(Woconsts::VornSRelatorioFiltrosAtivos(), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// ---- actions of the ledger form

void TVornDPConsultaContaCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    Nutilform::AddPainelStatus(form, 300);
    Nutilform::AddPainelStatus(form, 0);
    if (Nutilform::EhFrmVisual(form)) {
        // In the cloud these two buttons, register and report, are not created, while the one for
        // a new entry below is.
        if (!Nutil::EhCloud()) {
            Nutilform::CriarBotaoAcao(form, QStringLiteral("ActAbrirCadastro"), QStringLiteral("Cadastro"),
                                      QStringLiteral("Cadastro do Lançamentos"), QStringLiteral("Ctrl+Enter"), 160,
                                      [this](TnAction&) { nActAbrirLctoCtb->Execute(); });
            Nutilform::CriarBotaoAcao(form, QStringLiteral("actExibirRelatorioLctoCtb"), QStringLiteral("Relatório"),
                                      QStringLiteral("Imprimir Dados da Consulta"), QStringLiteral("F6"), 50,
                                      [this](TnAction&) { actExibirRelatorioLctoCtb(); });
        }
        Nutilform::CriarBotaoAcao(form, QStringLiteral("ActAbrirNovoCadastro"), QStringLiteral("Novo Lancamento"),
                                  QStringLiteral("Criar novo Lançamento Baseado no atual"), QStringLiteral("Ctrl+I"), 161,
                                  [this](TnAction&) { actAbrirNovoLctoCtb(); });
        // The form has just been set up and no run has read pCodigoEmpresa yet, so the choice of
        // IFRS fields follows the active company.
        const int empresa = int(Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0));
        ControleOpcaoIFRS().SetCodigoEmpresa(empresa);
        const bool ifrs = ControleOpcaoIFRS().GetEhOptanteIFRS();
        TnParam& tipo = npqPowerParam.Param(QStringLiteral("pTipoSaldoCtb"));
        // A company outside IFRS does not see the balance type and is not asked for it;
        // ValidarDado sets it to 0 in that case.
        tipo.SetVisivel(ifrs);
        tipo.SetRequerido(ifrs);
        // an IFRS company's account lookup offers only the accounts of the validated balance type
        if (ifrs)
            form->Eventos().SetOnFiltroLookup(QStringLiteral("pContaCtb"), [this](const QString&, QString& filtro) {
                const QString tipos = TiposLancamento(FTipoSaldoCtb);
                if (tipos.isEmpty())
                    return;
                const QString c = QStringLiteral("TIPOCONTROLECONTABIL in (%1)").arg(tipos);
                // A filter already present is kept and narrowed by the new condition.
                filtro = filtro.trimmed().isEmpty() ? c : filtro + QStringLiteral(" and (") + c + QLatin1Char(')');
            });
    }
    form->EsconderActions();
    FNovoLcto = false;
}

void TVornDPConsultaContaCtb::npqPowerParamParamExit(TnParam* param)
{
    Nutilparam::SairValorMinimoMaximo(npqPowerParam, param);
}

void TVornDPConsultaContaCtb::actExibirRelatorioLctoCtb()
{
    TnClientDataSet& ds = *nClientDataSet;
    // nothing to print: the user is told how to get the rows
    if (!ds.Active() || ds.IsEmpty()) {
        nMessageDlg(QStringLiteral("Não há dados da consulta para imprimir: informe os parâmetros e execute a consulta (F9)."),
                    TnTipoDlg::Informacao, {QStringLiteral("Ok")});
        return;
    }
    // the report prints every row: the pages not yet read come first
    while (FProvedor.TemMaisPaginas() && ds.Provider() == &FProvedor && FProvedor.ProximaPagina(ds)) {
    }
    const TBookmark marca = ds.GetBookmark();
    ds.DisableControls();
    // Used on the normal and the failing path alike, before an error is raised again, so the grid
    // gets its position and its updates back in either case.
    auto restaurar = [&] {
        if (ds.BookmarkValid(marca))
            ds.GotoBookmark(marca);
        ds.EnableControls();
    };
    // A null text means that no error occurred; the message is kept here so that the exception is
    // thrown after the grid has been restored.
    QString erro;
    try {
        const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                     {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
        // The answers are the button positions: 0 graphic, 1 text. Cancelling prints nothing and
        // passes on to the restoring step.
        if (modo == 0 || modo == 1) {
            // The report receives the dataset as a text handle in pClientRefer. The handle object
            // has to live until ShowReport returns, so it shares the block with that call.
            Nutilobjeto::TnHandle<TnClientDataSet> handle(&ds);
            auto valor = [this](const char* alias) { return npqPowerParam.Param(QLatin1String(alias)).GetAsString(); };
            const TnParesRelatorio pares{
                {QStringLiteral("pDataInicial"), valor("pDataInicial")},
                {QStringLiteral("pDataFinal"), valor("pDataFinal")},
                {QStringLiteral("pContaCtb"), valor("pContaCtb")},
                {QStringLiteral("pFiltroOrigemLcto"), valor("pCodigoOrigLctoCtb")},
                {QStringLiteral("pCodigoEmpresa"), valor("pCodigoEmpresa")},
                {QStringLiteral("pCodigoEstab"), valor("pCodigoEstab")},
                {QStringLiteral("pOrdem"), valor("pOrdem")},
                {QStringLiteral("pContasSemMov"), valor("pContasSemMov")},
                {QStringLiteral("pClientRefer"), handle.Texto()},
                {QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")},
                {QStringLiteral("pContaTitulo"), QStringLiteral("1")},
                {QStringLiteral("pTotalDebCred"), QStringLiteral("1")},
                {QStringLiteral("pListarSaldo"), QStringLiteral("1")},
                {QStringLiteral("pListarDebCred"), valor("pListarDebCred")},
                {QStringLiteral("pContraPartida"), QStringLiteral("1")},
                {QStringLiteral("pChaveLcto"), QStringLiteral("1")},
                {QStringLiteral("pInclLivroFol"), QStringLiteral("0")},
                {QStringLiteral("pContasSemMov"), QStringLiteral("1")},
                {QStringLiteral("pImpFolhaInicial"), QStringLiteral("1")},
                {QStringLiteral("pImpRelCadaFilial"), QStringLiteral("0")},
            };
            ShowReport(modo == 0 ? QStringLiteral("VornRRRazaoGrafico") : QStringLiteral("VornRRRazao"), pares);
        }
    } catch (const Exception& e) {
        erro = e.Message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    restaurar();
    if (!erro.isNull())
        throw Exception(QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: ") + erro);
}

void TVornDPConsultaContaCtb::PerguntarRecalcular()
{
    // Answer 0 is "Sim". A saved entry can change rows and each running balance after it, so the
    // result is rebuilt as a whole instead of being patched.
    if (nMessageDlg(Woconsts::VornSCalcSaldosRazaoContasCtb(), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) == 0)
        Executar();
}

bool TVornDPConsultaContaCtb::AbrirLancamento(bool novo)
{
    TnClientDataSet& ds = *nClientDataSet;
    // Title and opening rows have no key, so there is no entry to open from them.
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(kChave)->IsNull())
        return false;
    return VornAbrirLctoCtbIndividual::Abrir(FCodigoEmpresa, ds.FieldByName(kChave)->AsLargeInt(), novo);
}

void TVornDPConsultaContaCtb::AbrirCadastroLCTOCTB()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(kChave)->IsNull())
        return;
    if (AbrirLancamento(FNovoLcto))
        PerguntarRecalcular();
}

void TVornDPConsultaContaCtb::actAbrirNovoLctoCtb()
{
    FNovoLcto = true;
    // The guard resets the flag even when opening the entry throws; otherwise the next plain
    // opening would be taken for a new entry.
    auto limpar = qScopeGuard([this] { FNovoLcto = false; });
    AbrirCadastroLCTOCTB();
}

void TVornDPConsultaContaCtb::nActAbrirLctoCtbExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(kChave)->IsNull())
        return;
    // Checked before the entry is opened; on a mismatch Abort ends the action and nothing is
    // opened.
    if (!VornAbrirLctoCtbIndividual::EmpresaLogadaConfere(FCodigoEmpresa))
        Abort();
    if (AbrirLancamento(false))
        PerguntarRecalcular();
}

// ---- start-up and the two ledger templates

void TVornDPConsultaContaCtb::Registrar()
{
    Nutilform::nRegisterClass(InfoClasse());
    RegistrarRelatorios();
}

void TVornDPConsultaContaCtb::Remover()
{
    // Undoes Registrar in the opposite order: first the report templates, then the class.
    RemoverRelatorios();
    Nutilform::nUnRegisterClass(kClasse);
}

void TVornDPConsultaContaCtb::RegistrarRelatorios()
{
    TnModeloRelatorio m;
    m.titulo = QStringLiteral("Razão de Contas Contábeis");
    m.paisagem = true;
    m.campoGrupo = QStringLiteral("CONTACTB");
    m.textoGrupo = QStringLiteral("Conta: %s");
    m.colunas = {
        {QStringLiteral("DATALCTOCTB"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 10, false},
        {QStringLiteral("CHAVELCTOCTB"), QStringLiteral("Chave"), QString(), 10, false},
        {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), QString(), 50, false},
        {QStringLiteral("CONTRAPARTIDA"), QStringLiteral("Contrapartida"), QString(), 12, false},
        {QStringLiteral("APELIDOESTAB"), QStringLiteral("Filial"), QString(), 8, false},
        // wide enough for an amount of the money range with its sign or side
        {QStringLiteral("VALORLCTODEB"), QStringLiteral("Débito"), QStringLiteral("#,##0.00"), 22, true},
        {QStringLiteral("VALORLCTOCRED"), QStringLiteral("Crédito"), QStringLiteral("#,##0.00"), 22, true},
        {QStringLiteral("VALORSALDOCTB"), QStringLiteral("Saldo"), QString(), 22, false},
    };
    m.totaisGrupo = true;
    m.nome = QStringLiteral("VornRRRazao");
    Nutilrelatorio::RegistrarModelo(m);
    // The graphic template starts from the text one and gains a participant column at index 3,
    // just after the history. The index counts the columns listed above, so a change in their
    // order has to be carried over here.
    m.nome = QStringLiteral("VornRRRazaoGrafico");
    m.colunas.insert(m.colunas.begin() + 3, {QStringLiteral("DESCRPART"), QStringLiteral("Participante"), QString(), 30, false});
    Nutilrelatorio::RegistrarModelo(m);
}

void TVornDPConsultaContaCtb::RemoverRelatorios()
{
    Nutilrelatorio::RemoverModelo(QStringLiteral("VornRRRazao"));
    Nutilrelatorio::RemoverModelo(QStringLiteral("VornRRRazaoGrafico"));
}
