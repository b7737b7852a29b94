// Base of the ordered lines of the registers kept per standard plan and per company.
#include "core/plan/VornDMGemeoSeq_U.h"

#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/MoverRegistro_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/NDMGlobal_U.h"

namespace {
// Builds the description and the form behaviour of account lines that hang under a head record,
// out of one member structure and a flag that picks its standard or its company side.
// DescricaoLinhas turns the structure into table, key, fields and menu. The constructor keeps that
// result plus the few move settings the object needs later. DepoisConfigurar ties two form actions
// to Mover, which hands the dataset to the host's MoverRegistro. Both sides share all this code
// and differ in owner field, account lookup and texts.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kPadrao = QStringLiteral("CODIGOPADRAO");

// Company and account are matched together, because an account number alone does not tell whose
// chart it belongs to.
TLookupCadastro ContaEmpresa()
{
    TLookupCadastro l;
    l.Cadastro = QStringLiteral("TVornDMPlanoEspec");
    l.DataSetNome = QStringLiteral("TVornDCPlanoEspec");
    l.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    l.LookupKeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    l.ResultField = QStringLiteral("DESCRCONTA");
    return l;
}
} // namespace

TnDescricaoCadastro TVornDMGemeoSeq::DescricaoLinhas(const TVornMembroGemeo& m, bool padrao)
{
    const QString dono = padrao ? kPadrao : kEmpresa;
    const TVornClasseGemeo& classe = padrao ? m.padSeq : m.espSeq;
    TnDescricaoCadastro d;
    d.tabela = padrao ? m.tabelaPadSeq : m.tabelaEspSeq;
    // The owner comes first and SEQ last: with a code field X, company lines get the key
    // "CODIGOEMPRESA;X;SEQ". The order below names the same fields in the same sequence, so the
    // lines of one head stay together and sorted by SEQ.
    d.chave = dono + QLatin1Char(';') + m.campoCodigo + QStringLiteral(";SEQ");
    d.ordem = dono + QStringLiteral(", ") + m.campoCodigo + QStringLiteral(", SEQ");
    d.caption = classe.caption;
    d.selecao = padrao ? QString() : QStringLiteral("CodigoEmpresa");
    d.cadCons = (padrao ? m.padSeqCons : m.espSeqCons).nome;
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    TnCampoCadastro campoDono(dono, ftSmallint, 0, padrao ? QStringLiteral("Plano Padrão") : QStringLiteral("Empresa"));
    campoDono.Requerido().Dicionario(dono);
    // The owner column shows only on company lines of a member with donoVisivelLinhasEsp set;
    // standard lines hide it whatever the member says.
    if (padrao || !m.donoVisivelLinhasEsp)
        campoDono.Oculto();
    d.campos = {
        campoDono,
        TnCampoCadastro(m.campoCodigo, m.tipoCodigo, 0, m.captionCodigo)
            .Requerido()
            .Oculto()
            .Dicionario(padrao ? m.dicCodigoPad : m.dicCodigoEsp),
        TnCampoCadastro(QStringLiteral("SEQ"), ftSmallint, 0, QStringLiteral("Sequência"))
            .Requerido()
            .AutoNumerar()
            .Dicionario(QStringLiteral("SEQSMALLINT")),
    };
    // The optional side field is pushed here, after SEQ and before the account, because the push
    // order is the order of the fields in the description.
    if (!m.ladoLinha.nome.isEmpty())
        d.campos.push_back(m.ladoLinha);
    // Dictionary entry and lookup switch together: standard lines look the account up in the
    // standard plan, company lines in that company's own chart.
    d.campos.push_back(TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint, 0, QStringLiteral("Conta Contábil"))
                           .Requerido()
                           .Dicionario(padrao ? QStringLiteral("CONTACTBPADRAO") : QStringLiteral("CONTACTB"))
                           .Lookup(padrao ? VornLookupPlanoPadrao::Conta(QStringLiteral("CONTACTB")) : ContaEmpresa()));
    d.campos.push_back(TnCampoCadastro(QStringLiteral("TIPOSALDO"), ftSmallint, 0, QStringLiteral("Tipo do Saldo"))
                           .Requerido()
                           .Itens(m.itensSaldo)
                           .RegraValor(m.saldoPadrao)
                           .Hint(m.hintSaldo));
    d.campos.push_back(TnCampoCadastro(QStringLiteral("OPERACAO"), ftSmallint, 0, QStringLiteral("Operação"))
                           .Requerido()
                           .Itens(QStringLiteral("Somar=1;Diminuir=2"))
                           .RegraValor(QStringLiteral("1"))
                           .Hint(m.hintOperacao));
    d.menu.categoria = m.categoria;
    d.menu.caption = classe.caption;
    d.menu.indice = classe.indice;
    d.menu.controlaDireito = false;
    return d;
}

// Everything needed from the member is taken during construction, already narrowed to one side, so
// no later method has to choose between the standard and the company texts.
TVornDMGemeoSeq::TVornDMGemeoSeq(const TVornMembroGemeo& m, bool padrao)
    : m_padrao(padrao),
      m_verificaEdicao(padrao ? m.moverVerificaEdicaoPad : m.moverVerificaEdicaoEsp),
      m_hintAcima(padrao ? m.hintAcimaPad : m.hintAcimaEsp),
      m_hintAbaixo(padrao ? m.hintAbaixoPad : m.hintAbaixoEsp)
{
    Descricao = DescricaoLinhas(m, padrao);
}

// A given page wins over the cloud test, so paged lines are created the same way everywhere. The
// master fields serve as both ends of the link in the cloud call, so head and lines must use the
// same field names. Without a form nothing is declared.
void TVornDMGemeoSeq::DeclararLinhas(Nutilform::TnForm* form, const QString& classe, const QString& mestre,
                                     const QString& pagina)
{
    if (!form)
        return;
    if (!pagina.isEmpty())
        form->CriarDetalheEmPage(classe, mestre, pagina);
    else if (Nutil::EhCloud())
        form->AddInfoDetalhe(classe, mestre, mestre, QString(), QString());
    else
        form->CriarDetalhe(classe, mestre);
}

void TVornDMGemeoSeq::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened under its head and by name only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDMGemeoSeq::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // The handlers capture this object, so it must outlive any use of the actions.
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("nActMoverRegAcima"), QStringLiteral("Mover Acima"), m_hintAcima,
                                   QStringLiteral("Ctrl+Up"), -1, [this](TnAction&) { nActMoverRegAcimaExecute(); });
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("nActMoverRegAbaixo"), QStringLiteral("Mover Abaixo"),
                                   m_hintAbaixo, QStringLiteral("Ctrl+Down"), -1,
                                   [this](TnAction&) { nActMoverRegAbaixoExecute(); });
    // The names must match the two created above; an action that is not found is skipped.
    for (const char* nome : {"nActMoverRegAcima", "nActMoverRegAbaixo"})
        if (TnAction* a = form->FindAction(QString::fromLatin1(nome)))
            a->ControlaDireito = false;
}

void TVornDMGemeoSeq::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    // a line typed alone (no head above it) takes the selected company and its next number
    if (!m_padrao && ds->FieldByName(kEmpresa)->IsNull()) {
        // SEQ is the last part of a key that begins with the company, so the company is filled in
        // before SEQ is numbered.
        TnSetValorManut(ds->FieldByName(kEmpresa), SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        DMAutoIncrementarCheck(ds->FieldByName(QStringLiteral("SEQ")));
    }
}

void TVornDMGemeoSeq::Mover(const QString& direcao)
{
    const TDataSetState estado = nClientDataSet->State();
    // The refusal comes before MoverRegistro is called, so a line still being typed keeps its
    // place and its values. Members without the flag go straight to the move in any state.
    if (m_verificaEdicao && (estado == dsEdit || estado == dsInsert))
        throw Exception(QStringLiteral("É necessário gravar o registro antes"));
    Nutilform::MoverRegistro(direcao, nClientDataSet.get());
}
