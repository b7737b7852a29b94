// Trial-balance preview of the company-chart to standard-plan swap.
#include "core/plan/VornDPTrocaPlanoPreVisualiza_U.h"

#include "core/plan/VornDPTrocaPlano_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NPacoteXml_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QHash>
#include <QScopeGuard>
#include <array>
#include <map>

namespace {

// Shows a company's trial balance as it would look under a standard plan, before the swap is made.
// Executar runs the trial-balance process into m_cdsBalanceteMovimento, reads the standard plan,
// and joins the two through the relation file into m_cdsPreVisualiza, with totals by
// classification in m_cdsMovimentacao. The grid gets a read-only clone of the preview. The steps
// depend on each other in that order, since each reads the dataset the one before it filled. The
// five amounts travel as an array whose positions follow kValores.
const QString kBalancete = QStringLiteral("TVornDPConsultaBalanceteMovimento");
// Position in this list is the index into TnValores, so a change here also needs the array size
// and the loops that count to 5.
const QString kValores[] = {QStringLiteral("SaldoAnterior"), QStringLiteral("Debito"), QStringLiteral("Credito"),
                            QStringLiteral("Movimento"), QStringLiteral("SaldoAtual")};
// Three sections: positive, negative in parentheses, and zero.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");
const QString kDicValor = QStringLiteral("DICVALORCONTABIL");
// Account type that is shown as S; any other type in the relation file is shown as A.
constexpr int kSintetica = 1;

using TnValores = std::array<Decimal, 5>;

void AdicionarValores(TnClientDataSet& ds)
{
    for (const QString& v : kValores)
        ds.AddField(v, ftFMTBcd, 18);
}

void DefinirValores(TnClientDataSet& ds)
{
    // Needs the fields to exist already, so it runs after CreateDataSet, and again on the clone
    // made for the grid.
    for (const QString& v : kValores) {
        TField* f = ds.FieldByName(v);
        f->DisplayFormat = kFormatoValor;
        f->Dicionario = kDicValor;
    }
}

} // namespace

TVornDPTrocaPlanoPreVisualiza::TVornDPTrocaPlanoPreVisualiza()
{
    CaptionProcesso = QStringLiteral("Converter Plano Específico para Padrão");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.controlaDireito = false;
    using T = TnTipoParam;
    // the plan and the relation file come from the swap: locked outside the cloud
    const QString travado = Nutil::EhCloud() ? QString() : QStringLiteral("False");
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"))
            .Dicionario(QStringLiteral("CODIGOEMPRESA"))
            .Hint(QStringLiteral("Informe as empresas para converter o plano específico"))
            .RegraHabilitado(QStringLiteral("False")),
        TnDefParam(QStringLiteral("pCodigoPadrao"), QStringLiteral("Plano Padrão"))
            .Dicionario(QStringLiteral("CODIGOPADRAO"))
            .Hint(QStringLiteral("Informe o plano padrao para converter o plano específico"))
            .RegraHabilitado(travado),
        TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data).Dicionario(QStringLiteral("DICDATA")),
        TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final"), T::Data).Dicionario(QStringLiteral("DICDATA")),
        TnDefParam(QStringLiteral("pDiretorioTemp"), QStringLiteral("Arquivo do Relacionamento"), T::Texto)
            .RegraHabilitado(travado)
            .NaoSalvar(),
        TnDefParam(QStringLiteral("pTeveAlteracao"), QString(), T::Texto, QStringLiteral("0")).Oculto().NaoSalvar(),
    });

    // Receives the result of the trial-balance process, which is destroyed as soon as it has run.
    m_cdsBalanceteMovimento = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsBalanceteMovimento"));
    {
        TnClientDataSet& ds = *m_cdsBalanceteMovimento;
        for (const char* c : {"CodigoEstab", "Filial", "RelacionarFilial"})
            ds.AddField(QString::fromLatin1(c), ftSmallint);
        ds.AddField(QStringLiteral("CodigoConta"), ftLargeint);
        ds.AddField(QStringLiteral("TipoConta"), ftString, 20);
        ds.AddField(QStringLiteral("ClassifConta"), ftString, 20);
        ds.AddField(QStringLiteral("DescrConta"), ftString, 250);
        ds.AddField(QStringLiteral("CodigoCentroCusto"), ftString, 20);
        ds.AddField(QStringLiteral("DescrCentroCusto"), ftString, 20);
        AdicionarValores(ds);
        ds.CreateDataSet();
        // These are working rows that are never applied to a database, so no change log is kept;
        // the other two datasets do the same.
        ds.SetLogChanges(false);
        DefinirValores(ds);
    }
    m_cdsPreVisualiza = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsPreVisualiza"));
    {
        TnClientDataSet& ds = *m_cdsPreVisualiza;
        ds.AddField(QStringLiteral("ContaCtb"), ftLargeint);
        // account codes reach 9999999999: a 64-bit integer
        ds.AddField(QStringLiteral("NovaContaCtb"), ftLargeint);
        ds.AddField(QStringLiteral("TipoConta"), ftInteger);
        ds.AddField(QStringLiteral("TipoContaDes"), ftString, 1);
        ds.AddField(QStringLiteral("ClassifConta"), ftString, 30);
        // the blanks of a 30-character classification before a 50-character description
        ds.AddField(QStringLiteral("DescrConta"), ftString, 80);
        ds.AddField(QStringLiteral("DescrConta2"), ftString, 50);
        AdicionarValores(ds);
        ds.AddField(QStringLiteral("Style"), ftSmallint);
        ds.CreateDataSet();
        ds.SetLogChanges(false);
        DefinirValores(ds);
        ds.FieldByName(QStringLiteral("NovaContaCtb"))->Dicionario = QStringLiteral("CONTACTBPADRAO");
    }
    // Amounts summed by standard classification, without account or description.
    m_cdsMovimentacao = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsMovimentacao"));
    {
        TnClientDataSet& ds = *m_cdsMovimentacao;
        ds.AddField(QStringLiteral("ClassifConta"), ftString, 30);
        AdicionarValores(ds);
        ds.CreateDataSet();
        ds.SetLogChanges(false);
    }
    npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("dataset"), m_cdsPreVisualiza.get());
    SetMsgTreeExibir(true);
}

TVornDPTrocaPlanoPreVisualiza::~TVornDPTrocaPlanoPreVisualiza() = default;

void TVornDPTrocaPlanoPreVisualiza::AntesConfigurar(Nutilform::TnForm* form)
{
    // The base set-up goes first, then the tree flag and the dataset are set again, so they hold
    // when the form is shown.
    TnDMPowerParam::AntesConfigurar(form);
    SetMsgTreeExibir(true);
    npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("dataset"), m_cdsPreVisualiza.get());
}

QString TVornDPTrocaPlanoPreVisualiza::Texto(const char* alias) const
{
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    // A parameter that does not exist reads like a blank one, so callers need only test for empty
    // text.
    return p ? p->GetAsString().trimmed() : QString();
}

QString TVornDPTrocaPlanoPreVisualiza::ArquivoRelacionamento()
{
    // An explicit path wins. Without one, the name is worked out by the swap's own functions from
    // the company's CNPJ and the plan, so both processes arrive at the same file.
    const QString arquivo = Texto("pDiretorioTemp");
    if (!arquivo.isEmpty())
        return arquivo;
    // Looked up only when no path was given, and kept for later calls.
    if (FEmpresaCNPJ.isEmpty())
        FEmpresaCNPJ = TVornDPTrocaPlano::LerEmpresaCNPJ(Texto("pCodigoEmpresa").toInt());
    return TVornDPTrocaPlano::ArquivoPreVisualizaCNPJ(FEmpresaCNPJ, Texto("pCodigoPadrao").toInt());
}

void TVornDPTrocaPlanoPreVisualiza::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // the swap's own action has the same caption and category
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetCriarMenu(false);
}

void TVornDPTrocaPlanoPreVisualiza::Executar()
{
    TnDMPowerParam::Executar();
    bool ok = false;
    const int padrao = Texto("pCodigoPadrao").toInt(&ok);
    // Blank text, text that is not a number and zero all stop here, before the trial balance is
    // run.
    if (!ok || padrao == 0)
        throw EnParam(QStringLiteral("pCodigoPadrao"), QStringLiteral("Código do plano padrão inválido."));
    GerarBalancete();
    // The order by account matters to MontarPreVisualizacao: when two accounts share a type and
    // classification, it keeps the first.
    Nutildb::TnResultadoSQL plano = Nutildb::AbrirSQL(
        QStringLiteral("select CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, EMITIRBALANCO, NATURSALDO, CTRLSALDO, TIPOCOTACAO, "
                       "COTACAO, CONTAIMOB, NATURIMOB, TIPOENCARGO, TAXAENCARGO, LIMITEENCARGO, APELIDOCONTA, DATAHORACADAST, "
                       "CODIGOUSUARIO, TIPOCONTACALC, TIPOCONTROLECONTABIL, AJUSTEVALORPRESENTE, TAXAPADRAOAJUSTE, "
                       "AJUSTEPATRIMONIAL, IMPAIRMENT from PLANOPADRAO where CODIGOPADRAO = :p order by 1"),
        {{QStringLiteral("p"), padrao}});
    MontarPreVisualizacao(*plano);
    // The plan's rows have been copied into the preview by now, so the result can be released
    // before the grid is built.
    plano.reset();
    ExibirPreVisualizacao();
    // Must follow ExibirPreVisualizacao, which creates this dictionary; the action then configures
    // the grid with it.
    npqPowerParam.SetObjeto(QStringLiteral("cdsPreVisualiza"), FLstCds);
    npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
}

void TVornDPTrocaPlanoPreVisualiza::GerarBalancete()
{
    auto* balancete = Nutilform::CriarDMNovo<TVornDPConsultaBalanceteMovimento>(kBalancete);
    if (!balancete)
        throw Exception(QStringLiteral("O balancete (%1) não está disponível.").arg(kBalancete));
    std::unique_ptr<TVornDPConsultaBalanceteMovimento> dono(balancete);
    // Declared after dono, so it runs first, while the object whose form it destroys is still
    // alive. It also runs when the process throws.
    auto liberar = qScopeGuard([&] {
        dono->DestruirForm();
        dono.reset();
    });
    dono->CriarForm();
    const QString inicial = Texto("pDataInicial");
    const QString final_ = Texto("pDataFinal");
    // Fixed settings for the process; only the company and the dates vary. A blank date is widened
    // to 01/01/1899 or 31/12/2100, so leaving both blank covers every entry between those days.
    const std::pair<const char*, QString> params[] = {
        {"pCodigoEmpresa", Texto("pCodigoEmpresa")},
        {"pCodigoEstab", QString()},
        {"pDataInicial", inicial.isEmpty() ? QStringLiteral("01/01/1899") : inicial},
        {"pDataFinal", final_.isEmpty() ? QStringLiteral("31/12/2100") : final_},
        {"pTipoConsultaBalancete", QStringLiteral("1")},
        {"pQuebrarMovPeriodo", QStringLiteral("0")},
        {"pGerarCentroCusto", QStringLiteral("1")},
        {"pImpSaldoZero", QStringLiteral("0")},
        {"pTipoSaldoCtb", QStringLiteral("0")},
        {"pRelacionarEstab", QStringLiteral("0")},
        {"pDemonstrarUsuario", QStringLiteral("0")},
        {"pDetalharClienteFornecedor", QStringLiteral("1")},
        {"pGerarMoedaFuncionalEmReais", QStringLiteral("0")},
        {"pCodigoMoeda", QString()},
        {"pCodigoIdioma", QString()},
    };
    for (const auto& [alias, valor] : params)
        dono->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    dono->Executar();
    // a run that failed before its first company leaves no result; one that failed in it, errors
    TnClientDataSet* resultado = dono->RetornaDataSet();
    if (!resultado || dono->TeveErro()) {
        // The process's own messages are added to the exception, because its message tree is lost
        // when it is destroyed on the way out.
        QString motivo = dono->Tree().Texto().trimmed();
        throw Exception(QStringLiteral("O balancete da empresa %1 não foi gerado.").arg(Texto("pCodigoEmpresa"))
                        + (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo));
    }
    TnClientDataSet& ds = *m_cdsBalanceteMovimento;
    // The index is taken off while the rows are replaced and set again after the copy, so the rows
    // are not reordered one by one.
    ds.SetIndexFieldNames(QString());
    ds.EmptyDataSet();
    // The result belongs to the process about to be destroyed, so its rows are copied rather than
    // pointed to.
    Nutildb::CopyDataCDS(*resultado, ds);
    ds.SetIndexFieldNames(QStringLiteral("TIPOCONTA;CODIGOCONTA"));
}

void TVornDPTrocaPlanoPreVisualiza::MontarPreVisualizacao(TnClientDataSet& planoPadrao)
{
    // The mapped fields follow the dataset's cursor, so the mapping is made once and read again on
    // every row of the loop.
    const TMapCdsPlanoPadrao& mp = TnFieldMapper::MapearFields<TMapCdsPlanoPadrao>(planoPadrao);
    struct TnContaPadrao
    {
        qint64 conta;
        int tipo;
        QString classif, descr;
    };
    // The type is part of both keys, so a synthetic and an analytic account with the same code or
    // classification do not replace each other.
    QHash<QPair<int, qint64>, TnContaPadrao> porConta;
    QHash<QPair<int, QString>, TnContaPadrao> porClassif;
    for (planoPadrao.First(); !planoPadrao.Eof(); planoPadrao.Next()) {
        const TnContaPadrao c{mp.ContaCtb->AsLargeInt(), mp.TipoConta->AsInteger(), mp.ClassifConta->AsString(),
                              mp.DescrConta->AsString()};
        porConta.insert({c.tipo, c.conta}, c);
        // A repeated classification keeps its first account, the one with the lowest code given
        // the order of the query.
        if (!porClassif.contains({c.tipo, c.classif}))
            porClassif.insert({c.tipo, c.classif}, c);
    }
    // the trial balance by (S/A, account): the account's row, not one of its cost centres
    QHash<QPair<QString, qint64>, TnValores> balancete;
    {
        TnClientDataSet& b = *m_cdsBalanceteMovimento;
        TField* centro = b.FieldByName(QStringLiteral("CodigoCentroCusto"));
        for (b.First(); !b.Eof(); b.Next()) {
            const QPair<QString, qint64> chave{b.FieldByName(QStringLiteral("TipoConta"))->AsString().trimmed(),
                                               b.FieldByName(QStringLiteral("CodigoConta"))->AsLargeInt()};
            // A blank cost centre marks the row of the account itself. If account 10 comes as
            // centre 5 with 30.00 and then as the account with 100.00, the 30.00 is stored first
            // and replaced by 100.00; centre rows after that are skipped. An account with only
            // centre rows keeps the first of them.
            const bool daConta = centro->AsString().trimmed().isEmpty();
            if (balancete.contains(chave) && !daConta)
                continue;
            TnValores v;
            for (int i = 0; i < 5; ++i)
                v[size_t(i)] = b.FieldByName(kValores[i])->AsDecimal();
            if (daConta || !balancete.contains(chave))
                balancete.insert(chave, v);
        }
    }

    TnClientDataSetMem relacao(QStringLiteral("cdsRelacionamento"));
    Nutildb::CarregarPacoteXml(relacao, ArquivoRelacionamento());
    // Columns are read by position: 0 is the company's account, 1 the new account and 5 the type,
    // so fewer than six cannot be used.
    if (relacao.FieldCount() < 6)
        throw Exception(QStringLiteral("Arquivo de relacionamento sem o tipo das contas: use o arquivo completo."));

    struct TnLinha
    {
        qint64 conta = 0, nova = 0;
        int tipo = 0;
        QString tipoDes, classif, descr;
        TnValores valores{};
    };
    std::vector<TnLinha> linhas;
    // Maps a new account to its position in linhas. A position stays valid when the vector grows;
    // a pointer or reference to an element would not.
    QHash<qint64, size_t> porNova;
    std::map<QString, TnValores> movimentacao;
    FLstClassBalancete.clear();
    for (relacao.First(); !relacao.Eof(); relacao.Next()) {
        const qint64 anterior = relacao.Fields(0)->AsLargeInt();
        const qint64 nova = relacao.Fields(1)->AsLargeInt();
        const int tipo = relacao.Fields(5)->AsInteger();
        const QString t = tipo == kSintetica ? QStringLiteral("S") : QStringLiteral("A");
        // Looked up with the company's old account, since the trial balance was run on the plan in
        // force. An account without a row there has nothing to show.
        const auto b = balancete.constFind({t, anterior});
        if (b == balancete.constEnd())
            continue;
        // All five amounts must be zero for the account to be dropped. Debits and credits of
        // 100.00 each leave a movement of zero, yet the account still appears.
        bool zerada = true;
        for (const Decimal& v : *b)
            zerada = zerada && v == Decimal();
        if (zerada)
            continue;
        size_t i;
        // Several old accounts may lead to one new account and are added into a single line: 101
        // with 100.00 and 102 with 50.00, both related to 900, give one line for 900 with 150.00.
        if (const auto achou = porNova.constFind(nova); achou != porNova.constEnd())
            i = *achou;
        else {
            i = linhas.size();
            linhas.emplace_back();
            porNova.insert(nova, i);
        }
        TnLinha& l = linhas[i];
        // On a merged line this ends as the last old account read; the column is hidden in the
        // grid.
        l.conta = anterior;
        l.nova = nova;
        l.tipo = tipo;
        // A new account that is not in the standard plan keeps a blank classification and
        // description but still appears with its amounts.
        if (const auto p = porConta.constFind({tipo, nova}); p != porConta.constEnd()) {
            l.classif = p->classif;
            // The description is indented by the length of the classification, so a classification
            // of 6 characters puts 6 blanks before it and deeper accounts stand further to the
            // right.
            l.descr = QString(p->classif.size(), QLatin1Char(' ')) + p->descr;
        }
        l.tipoDes = t;
        for (size_t k = 0; k < 5; ++k)
            l.valores[k] += (*b)[k];
        // Only filled classifications are listed, since the search for accounts above starts from
        // this list.
        if (!l.classif.trimmed().isEmpty() && !FLstClassBalancete.contains(l.classif))
            FLstClassBalancete << l.classif;
        // The same amounts are gathered by classification, which lets the accounts above be
        // totalled without going back to the trial balance.
        TnValores& m = movimentacao[l.classif];
        for (size_t k = 0; k < 5; ++k)
            m[k] += (*b)[k];
    }

    // the standard synthetic accounts above, once each
    QSet<QString> classificacoes;
    // Starts with the classifications already on a line, so an account the relation file supplied
    // is not added a second time.
    for (const TnLinha& l : linhas)
        classificacoes.insert(l.classif);
    for (const QString& classif : std::as_const(FLstClassBalancete)) {
        // Climbs one level at a time until nothing is left. The continue below still takes the
        // next step up, so a level missing from the plan does not hide the ones above it.
        for (QString p = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif); !p.isEmpty();
             p = Wosfuncoes_u::RetirarUltimoNivelClassificacao(p)) {
            const auto s = porClassif.constFind({kSintetica, p});
            if (s == porClassif.constEnd() || classificacoes.contains(p))
                continue;
            TnLinha l;
            // An account added here has no old account behind it, so both codes are the standard
            // one.
            l.conta = l.nova = s->conta;
            l.tipo = s->tipo;
            l.tipoDes = QStringLiteral("S");
            l.classif = p;
            l.descr = QString(p.size(), QLatin1Char(' ')) + s->descr;
            // Adds the entries whose classification begins with p. For p equal to 11, entries 1101
            // with 100.00 and 1102 with 50.00 give 150.00.
            for (const auto& [c, v] : movimentacao)
                if (c.startsWith(p))
                    for (size_t k = 0; k < 5; ++k)
                        l.valores[k] += v[k];
            // Recorded at once, so a sibling that climbs to the same account finds it and does not
            // repeat it.
            classificacoes.insert(p);
            linhas.push_back(l);
        }
    }

    TnClientDataSet& ds = *m_cdsPreVisualiza;
    ds.DisableControls();
    // Puts the index back, returns to the first row and turns the controls on again even if
    // filling fails; a grid left with its controls disabled would stop refreshing.
    auto fim = qScopeGuard([&] {
        ds.SetIndexFieldNames(QStringLiteral("CLASSIFCONTA;TIPOCONTA;NOVACONTACTB"));
        ds.First();
        ds.EnableControls();
    });
    // Rows are appended without an index and sorted once at the end by the guard.
    ds.SetIndexFieldNames(QString());
    ds.EmptyDataSet();
    for (const TnLinha& l : linhas) {
        ds.Append();
        // DescrConta2 and Style are never filled here, and the grid hides both.
        ds.FieldByName(QStringLiteral("ContaCtb"))->SetAsLargeInt(l.conta);
        ds.FieldByName(QStringLiteral("NovaContaCtb"))->SetAsLargeInt(l.nova);
        ds.FieldByName(QStringLiteral("TipoConta"))->SetAsInteger(l.tipo);
        ds.FieldByName(QStringLiteral("TipoContaDes"))->SetAsString(l.tipoDes);
        ds.FieldByName(QStringLiteral("ClassifConta"))->SetAsString(l.classif);
        ds.FieldByName(QStringLiteral("DescrConta"))->SetAsString(l.descr);
        for (int k = 0; k < 5; ++k)
            ds.FieldByName(kValores[k])->SetAsDecimal(l.valores[size_t(k)]);
        ds.Post();
    }
    TnClientDataSet& mov = *m_cdsMovimentacao;
    mov.EmptyDataSet();
    // The blank key is written too, when some new account was not found in the standard plan.
    for (const auto& [c, v] : movimentacao) {
        mov.Append();
        mov.FieldByName(QStringLiteral("ClassifConta"))->SetAsString(c);
        for (int k = 0; k < 5; ++k)
            mov.FieldByName(kValores[k])->SetAsDecimal(v[size_t(k)]);
        mov.Post();
    }
    mov.SetIndexFieldNames(QStringLiteral("CLASSIFCONTA"));
}

void TVornDPTrocaPlanoPreVisualiza::ExibirPreVisualizacao()
{
    // Labels, visibility and read-only marks are put on the clone, so m_cdsPreVisualiza stays
    // writable for the next run.
    m_cdsAtual = Nutildb::ClonarCDS(*m_cdsPreVisualiza, true);
    TnClientDataSet& ds = *m_cdsAtual;
    // Sorting by classification first places each synthetic account just above those whose
    // classification extends its own.
    ds.SetIndexFieldNames(QStringLiteral("CLASSIFCONTA;TIPOCONTA;NOVACONTACTB"));
    const struct { const char* campo; const char* rotulo; int largura; } rotulos[] = {
        {"ContaCtb", "Conta", 10},         {"NovaContaCtb", "Nova Conta", 10},     {"TipoContaDes", "S/A", 1},
        {"ClassifConta", "Classificação", 30}, {"DescrConta", "Descrição", 50},    {"SaldoAnterior", "Saldo Anterior", 10},
        {"Debito", "Debito", 10},          {"Credito", "Credito", 10},             {"Movimento", "Movimento", 10},
        {"SaldoAtual", "Saldo Atual", 10}};
    for (const auto& r : rotulos) {
        TField* f = ds.FieldByName(QString::fromLatin1(r.campo));
        f->DisplayLabel = QString::fromUtf8(r.rotulo);
        f->DisplayWidth = r.largura;
    }
    DefinirValores(ds);
    // Hidden but not removed: TipoConta is part of the index, and the grid shows its S or A
    // counterpart instead.
    for (const char* c : {"ContaCtb", "TipoConta", "DescrConta2", "Style"})
        ds.FieldByName(QString::fromLatin1(c))->Visible = false;
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = true;
    // The style is chosen by the value of TipoContaDes; only S is given one, so synthetic rows
    // stand out in bold on a coloured background.
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("TipoContaDes"));
    TnEstilo sintetica;
    sintetica.corFundo = 12639424;
    sintetica.negrito = true;
    sintetica.fonte = QStringLiteral("Tahoma");
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("S"), sintetica);
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    // Earlier bands are dropped first, so the two added below are the only ones.
    bandas.Clear();
    TnGridBand* empresa = bandas.Add(QStringLiteral("Empresa"), QStringLiteral("Balancete - Débito, Crédito e Movimento"));
    for (const char* c : {"ContaCtb", "NovaContaCtb", "TipoContaDes", "ClassifConta", "DescrConta"})
        bandas.AddField(empresa, QString::fromLatin1(c));
    TnGridBand* periodo = bandas.Add(QStringLiteral("Periodo"), QStringLiteral("Período: ") + Texto("pDataInicial")
                                                                     + QStringLiteral(" a ") + Texto("pDataFinal"));
    for (const QString& v : kValores)
        bandas.AddField(periodo, v);
    // Called after both bands have their fields, so the grid takes up the finished layout.
    Nutilgrid::AtualizarBandasGrid(ds);
    // A new dictionary for each run, keyed by company code, so no dataset from an earlier preview
    // remains in it.
    FLstCds = std::make_shared<TnDicionarioDataSet>();
    FLstCds->Add(qint64(Texto("pCodigoEmpresa").toInt()), m_cdsAtual);
}
