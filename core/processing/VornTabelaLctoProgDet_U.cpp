// Lines of a programmed entry: account checks, history restriction and dialog, the composed
// complement shown in the grid.
#include "core/processing/VornTabelaLctoProgDet_U.h"

#include "core/processing/VornLctoProgramado_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/NLookup_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

namespace {
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kPadrao = QStringLiteral("CODIGOPADRAO");
const QString kCodigo = QStringLiteral("CODIGOLCTOPROG");
const QString kSequencia = QStringLiteral("SEQUENCIA");
const QString kTipoEstab = QStringLiteral("TIPOCODIGOESTAB");
const QString kEstab = QStringLiteral("CODIGOESTAB");
const QString kDeb = QStringLiteral("CONTACTBDEB");
const QString kCred = QStringLiteral("CONTACTBCRED");
const QString kHist = QStringLiteral("CODIGOHISTCTB");
const QString kCompl = QStringLiteral("COMPLHIST");
const QString kComplGer = QStringLiteral("COMPLHISTGER");

TLookupCadastro LookupConta(bool especifico, const QString& campo)
{
    TLookupCadastro l;
    l.Cadastro = especifico ? QStringLiteral("TVornDCPlanoEspec") : QStringLiteral("TVornDCPlanoPadrao");
    const QString dono = especifico ? kEmpresa : kPadrao;
    l.KeyFields = dono + u';' + campo;
    l.LookupKeyFields = dono + QStringLiteral(";CONTACTB");
    l.ResultField = QStringLiteral("DESCRCONTA");
    return l;
}
} // namespace

TnDescricaoCadastro TVornTabelaLctoProgDet::DescricaoLinha(bool especifico)
{
    TnDescricaoCadastro d;
    const QString dono = especifico ? kEmpresa : kPadrao;
    d.tabela = especifico ? QStringLiteral("TABLCTOCTBPROGESPECDET") : QStringLiteral("TABLCTOCTBPROGPADRAODET");
    d.chave = dono + QStringLiteral(";CODIGOLCTOPROG;SEQUENCIA");
    d.ordem = dono + QStringLiteral(", CODIGOLCTOPROG, SEQUENCIA");
    d.caption = QStringLiteral("Lançamentos Programados Detalhe");
    if (especifico)
        d.selecao = QStringLiteral("CODIGOEMPRESA");
    TLookupCadastro historico;
    historico.Cadastro = QStringLiteral("TVornDCHistoricoCtbAtivo");
    historico.KeyFields = kHist;
    historico.ResultField = QStringLiteral("DESCRHISTCTB");
    auto& c = d.campos;
    TnCampoCadastro donoCampo(dono, ftSmallint, 0, especifico ? QStringLiteral("Empresa") : QStringLiteral("Plano Padrão"));
    donoCampo.Requerido();
    if (!especifico)
        donoCampo.Oculto();
    c.push_back(donoCampo);
    c.push_back(TnCampoCadastro(kCodigo, ftSmallint, 0, QStringLiteral("Lançamento Programado")).Requerido().Oculto());
    c.push_back(TnCampoCadastro(kSequencia, ftSmallint, 0, QStringLiteral("Sequência")).Requerido().AutoNumerar()
                    .Dicionario(QStringLiteral("SEQSMALLINT")));
    c.push_back(TnCampoCadastro(kTipoEstab, especifico ? ftSmallint : ftInteger, 0, QStringLiteral("Tipo Codigo Filial"))
                    .Requerido()
                    .Itens(especifico ? QStringLiteral("Informar=1;Conforme Seleção F7=2;Fixo Lançamento Programado=3")
                                      : QStringLiteral("Informar=1;Conforme Seleção F7=2")));
    if (especifico)
        c.push_back(TnCampoCadastro(kEstab, ftSmallint, 0, QStringLiteral("Filial")).Dicionario(kEstab)
                        .RegraHabilitado(QStringLiteral("IGUAL(TIPOCODIGOESTAB, 3)"))
                        .RegraRequerido(QStringLiteral("IGUAL(TIPOCODIGOESTAB, 3)")));
    const QString dicConta = especifico ? QStringLiteral("CONTACTB") : QStringLiteral("CONTACTBPADRAO");
    c.push_back(TnCampoCadastro(kDeb, ftLargeint, 0, QStringLiteral("Conta Débito")).Dicionario(dicConta)
                    .Lookup(LookupConta(especifico, kDeb)));
    c.push_back(TnCampoCadastro(kCred, ftLargeint, 0, QStringLiteral("Conta Crédito")).Dicionario(dicConta)
                    .Lookup(LookupConta(especifico, kCred)));
    c.push_back(TnCampoCadastro(kHist, ftSmallint, 0, QStringLiteral("Histórico")).Dicionario(QStringLiteral("CODIGOHISTCTBATIVO"))
                    .Lookup(historico));
    c.push_back(TnCampoCadastro(kCompl, ftString, 300, QStringLiteral("Complemento"))
                    .Hint(QStringLiteral("Complemento do histórico contábil")));
    c.push_back(TnCampoCadastro(QStringLiteral("VALORLCTOCTB"), ftFMTBcd, 2, QStringLiteral("Valor")).Precisao(18)
                    .Formato(QStringLiteral("#,##0.00")).Hint(QStringLiteral("Valor do Lançamento Contábil")));
    return d;
}

TVornTabelaLctoProgDet::TVornTabelaLctoProgDet(bool especifico) : m_especifico(especifico)
{
    Descricao = DescricaoLinha(especifico);
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.cadCons = especifico ? QStringLiteral("TVornDCTabelaLctoProgEspecDet")
                                   : QStringLiteral("TVornDCTabelaLctoProgPadraoDet");
    Descricao.menu.pacote = QStringLiteral("Vorn");
    Descricao.menu.categoria = especifico ? QStringLiteral("01 Cadastros\\02 Plano de Contas Específico")
                                          : QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    Descricao.menu.caption = QStringLiteral("Lançamentos Programados Detalhe");
    Descricao.menu.indice = 41;
}

void TVornTabelaLctoProgDet::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    nClientDataSet->AddCalcField(kComplGer, ftString, 300)->DisplayLabel = QStringLiteral("Complemento");
    // the two accounts decide the history groups
    for (const QString& conta : {kDeb, kCred})
        Campo(conta)->OnChange = [this](TField*) { FFiltroCODIGOHISTCTBAtualizar = true; };
    if (!m_especifico)
        return;
    // the complement is typed in the history dialog
    Campo(kCompl)->ReadOnly = true;
    Campo(kTipoEstab)->OnChange = [this](TField* f) {
        if (f->AsInteger() != 3 && !Campo(kEstab)->IsNull())
            TnSetValorManut(Campo(kEstab), QVariant());
        ChecarConfigurarCampo(kEstab);
    };
}

QString TVornTabelaLctoProgDet::Dono() const { return m_especifico ? kEmpresa : kPadrao; }

QString TVornTabelaLctoProgDet::ChavePrimaria() { return Dono() + QStringLiteral(";CODIGOLCTOPROG;SEQUENCIA"); }

void TVornTabelaLctoProgDet::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    VornLctoProgramado::SemMenuNemDireito(GerarActionMenu(lista, Descricao.menu, onExecute));
}

void TVornTabelaLctoProgDet::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form || form->TipoForm() != Nutilform::TnTipoForm::CadGrid)
        return;
    // the grid shows the history composed with its complement; the dialog edits both
    form->SetCampoVisivel(kCompl, false);
    form->EditoresCampo().SetBotao(kHist, QStringLiteral("Histórico"), [this] { nDBGridEditButtonClick(kHist); });
}

QVariant TVornTabelaLctoProgDet::TipoConta(qint64 conta) const
{
    const QVariant dono = Campo(Dono())->Value();
    // standard lines name accounts of their standard plan
    return m_especifico
               ? Nutilproduto::PegarValor(
                     QStringLiteral("select TIPOCONTA from PLANOESPEC where CONTACTB = ? and CODIGOEMPRESA = ?"), {conta, dono})
               : Nutilproduto::PegarValor(
                     QStringLiteral("select TIPOCONTA from PLANOPADRAO where CONTACTB = ? and CODIGOPADRAO = ?"), {conta, dono});
}

void TVornTabelaLctoProgDet::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    struct Lado
    {
        const QString& campo;
        QString (*sintetica)();
        QVariant tipo;
    };
    Lado lados[] = {{kDeb, &Woconsts::VornSTipoContaInvalidaDeb, {}}, {kCred, &Woconsts::VornSTipoContaInvalidaCred, {}}};
    const auto ler = [&] {
        for (Lado& l : lados)
            if (!Campo(l.campo)->IsNull())
                l.tipo = TipoConta(Campo(l.campo)->AsLargeInt());
    };
    if (m_especifico) {
        // a company's lines read the chart inside a transaction of their own
        GuardaTransacao transacao(ConexaoHost());
        ler();
        transacao.Commit();
    } else {
        ler();
    }
    for (const Lado& l : lados)
        if (!l.tipo.isNull() && l.tipo.toInt() == 1)
            throw EnField(l.campo, l.sintetica());
    const TField* deb = Campo(kDeb);
    const TField* cred = Campo(kCred);
    if (deb->IsNull() && cred->IsNull())
        throw EnField(kDeb, Woconsts::VornSContaDebCredNula());
    if (!deb->IsNull() && deb->AsLargeInt() == cred->AsLargeInt() && !cred->IsNull())
        throw EnField(kDeb, Woconsts::VornSLctoMesmaContaDedCred());
    if (m_especifico && Campo(kCodigo)->AsInteger() <= VornLctoProgramado::kLimitePadrao)
        throw Exception(VornLctoProgramado::MsgCodigoEspecificoReservado());
}

QString TVornTabelaLctoProgDet::FiltroConsulta(const QString& campo)
{
    QString filtro = TnDMClientDataSet::FiltroConsulta(campo);
    if (campo.compare(kHist, Qt::CaseInsensitive) == 0)
        DoDepoisCriarFiltroCODIGOHISTCTB(filtro);
    return filtro;
}

void TVornTabelaLctoProgDet::DoDepoisCriarFiltroCODIGOHISTCTB(QString& filtro)
{
    const QVariant dono = Campo(Dono())->Value();
    const QVariantList valores{dono, Campo(kDeb)->Value(), dono, Campo(kCred)->Value()};
    bool reaberto = true;
    if (!FcurGrupos)
        FcurGrupos.reset(Nutildb::ExecutarSQL(
            m_especifico
                ? QStringLiteral("select CODIGOGRUPOHISTCTB from PLESPGRHISTCTB where CODIGOEMPRESA = :pCodigoEmpresa1 AND "
                                 "CONTACTB = :pConta1 UNION select CODIGOGRUPOHISTCTB from PLESPGRHISTCTB where "
                                 "CODIGOEMPRESA = :pCodigoEmpresa2 AND CONTACTB = :pConta2 order by CODIGOGRUPOHISTCTB")
                // the groups of a standard plan's accounts
                : QStringLiteral("select CODIGOGRUPOHISTCTB from PLPADGRHISTCTB where CODIGOPADRAO = :pCodigoPadrao1 AND "
                                 "CONTACTB = :pConta1 UNION select CODIGOGRUPOHISTCTB from PLPADGRHISTCTB where "
                                 "CODIGOPADRAO = :pCodigoPadrao2 AND CONTACTB = :pConta2 order by CODIGOGRUPOHISTCTB"),
            valores));
    else
        reaberto = Nutildb::RefreshSQL(FcurGrupos.get(), valores);
    if (reaberto || FFiltroCODIGOHISTCTBAtualizar) {
        QStringList grupos;
        TnClientDataSet* cur = FcurGrupos.get();
        for (cur->First(); !cur->Eof(); cur->Next())
            grupos << QStringLiteral("(CODIGOGRUPOHISTCTB = %1)").arg(cur->Fields(0)->AsInteger());
        FFiltroCODIGOHISTCTB = grupos.join(QStringLiteral(" or "));
        FFiltroCODIGOHISTCTBAtualizar = false;
    }
    // neither account has a group: every history stays on offer
    if (FFiltroCODIGOHISTCTB.isEmpty())
        return;
    filtro = filtro.trimmed().isEmpty() ? FFiltroCODIGOHISTCTB
                                        : filtro + QStringLiteral(" and (") + FFiltroCODIGOHISTCTB + u')';
}

QString TVornTabelaLctoProgDet::GetHistorico()
{
    const TField* hist = Campo(kHist);
    if (hist->IsNull())
        return QString();
    return Nutilproduto::PegarValor(QStringLiteral("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"),
                                    {hist->Value()})
        .toString();
}

void TVornTabelaLctoProgDet::DoGetHistorico(TnFrmDlgScrollBox& dialogo) { dialogo.SetDescricao(kCompl, GetHistorico()); }

void TVornTabelaLctoProgDet::nClientDataSetCalcFields(TnClientDataSet* ds)
{
    ds->FieldByName(kComplGer)->SetValue(Nutil::MontarHist(GetHistorico(), Campo(kCompl)->AsString()));
}

void TVornTabelaLctoProgDet::nDBGridEditButtonClick(const QString& campo)
{
    if (campo.compare(kHist, Qt::CaseInsensitive) == 0)
        AbrirHistorico();
}

bool TVornTabelaLctoProgDet::AbrirHistorico()
{
    TnClientDataSet* ds = nClientDataSet.get();
    TField* hist = Campo(kHist);
    TField* complemento = Campo(kCompl);
    const bool editando = ds->State() == dsEdit || ds->State() == dsInsert;
    const QVariant histAntes = hist->Value();
    const QVariant complAntes = complemento->Value();
    const bool somenteLeitura = complemento->ReadOnly;
    complemento->ReadOnly = false;
    const auto fim = qScopeGuard([&] { complemento->ReadOnly = somenteLeitura; });
    TnFrmDlgScrollBox dialogo(ds, QStringLiteral("Histórico"), 700, 260);
    dialogo.AddCampo(kHist);
    dialogo.AddCampo(kCompl);
    DoGetHistorico(dialogo);
    dialogo.SetBotao(kHist, [this, &dialogo] {
        Nutilform::TnLookup::DoCampo(this, kHist).Pesquisar();
        DoGetHistorico(dialogo);
    });
    if (dialogo.ShowModal())
        return true;
    if (editando) {
        hist->SetValue(histAntes);
        complemento->SetValue(complAntes);
    } else if (ds->State() == dsEdit || ds->State() == dsInsert) {
        ds->Cancel();
    }
    return false;
}

void TVornTabelaLctoProgDet::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                               TUpdateKind tipo, bool& aplicado)
{
    TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
    if (tipo != ukDelete || !m_especifico)
        return;
    TField* empresa = delta->FindField(kEmpresa);
    TField* codigo = delta->FindField(kCodigo);
    TField* sequencia = delta->FindField(kSequencia);
    if (!empresa || !codigo || !sequencia || sequencia->Value().isNull())
        return;
    VornLctoProgramado::ExcluirItensEspec(empresa->Value(), codigo->Value(), sequencia->Value().toInt());
}
