// Browsing list of a company's chart of accounts.
#include "chart/VornDPListaPlanoConta_U.h"

#include "chart/VornDCDescrComposta_U.h"
#include "chart/VornDCPlanoEspec_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <algorithm>

namespace {
const QString kControle = QStringLiteral("Controle");
const QString kTipo = QStringLiteral("Tipo");
const QString kDescr = QStringLiteral("DescrConta");
const QString kApelido = QStringLiteral("ApelidoConta");
const QString kConta = QStringLiteral("ContaCtb");
const QString kClassif = QStringLiteral("ClassifConta");
const QString kTipoConta = QStringLiteral("TipoConta");

// The classification without its last level ("" for a group).
QString Superior(const QString& classif)
{
    const int i = classif.lastIndexOf(QLatin1Char('.'));
    return i < 0 ? QString() : classif.left(i);
}

bool SoClassificacao(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
}
} // namespace

TVornDPListaPlanoConta::TVornDPListaPlanoConta()
{
    CaptionProcesso = QStringLiteral("Consulta do Plano de Contas");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::Texto).Oculto(),
        TnDefParam("pTipoFiltro", "Tipo Filtro", T::Texto).Itens("Apelido=1;Classificação=2").Oculto(),
        TnDefParam("pApelidoConta", "Apelido Conta", T::Texto).Oculto(),
        TnDefParam("pClassifConta", "Classificação Conta", T::Texto).Oculto(),
        TnDefParam("pTipoSelecao", "Tipo Seleção", T::Texto).Itens("Ambas=0;Sintética=1;Analítica=2").Oculto(),
        TnDefParam("pContaCtbResult", "Conta Contábil", T::Texto, " ").Oculto().NaoSalvar(),
    });
    TnClientDataSet& r = *nClientDataSet;
    r.AddField(kControle, ftString, 3);
    r.AddField(kTipo, ftString, 1);
    r.AddField(kDescr, ftString, TamanhoDescr);
    r.AddField(kApelido, ftString, 30);
    r.AddField(kConta, ftFloat);
    r.AddField(kClassif, ftString, 30);
    r.AddField(kTipoConta, ftString, 1);
    r.CreateDataSet();
    r.SetLogChanges(false);
    r.SetIndexFieldNames(QStringLiteral("DESCRCONTA;TIPOCONTA"));
    ConfigurarFields();
}

void TVornDPListaPlanoConta::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnMenuClasse m;
    m.categoria = QStringLiteral("03 Consultas");
    m.caption = QStringLiteral("Plano de Contas");
    m.atalho = QStringLiteral("Ctrl+Shift+F7");
    GerarActionMenu(lista, m, onExecute);
}

QString TVornDPListaPlanoConta::Param(const char* alias) const
{
    return const_cast<TnpqPowerParam&>(npqPowerParam).Param(QString::fromLatin1(alias)).GetAsString();
}

void TVornDPListaPlanoConta::SetParam(const char* alias, const QString& valor)
{
    npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(valor);
}

// Opened from the menu the parameter is blank: the selected company's chart.
int TVornDPListaPlanoConta::Empresa() const
{
    const QString empresa = Param("pCodigoEmpresa").trimmed();
    return empresa.isEmpty() ? SelecaoAtual().Texto(QStringLiteral("CodigoEmpresa")).toInt() : empresa.toInt();
}

void TVornDPListaPlanoConta::Executar()
{
    TnDMPowerParam::Executar();
    SetParam("pContaCtbResult", QStringLiteral(" "));
    m_confirmado = false;
    const QString tipo = Param("pTipoFiltro").trimmed();
    const QString apelido = Param("pApelidoConta");
    const QString classif = Param("pClassifConta");
    if (tipo == QLatin1String("1") && !apelido.trimmed().isEmpty())
        PlanoEspecFiltroApelido(apelido.toUpper(), true);
    else if (tipo == QLatin1String("2") && !classif.trimmed().isEmpty())
        PlanoEspecFiltroClassif(classif.trimmed().toUpper(), true);
    else
        PlanoEspecSemFiltro();
}

// ---------------------------------------------------------------- the copy of the chart

void TVornDPListaPlanoConta::CarregarPlano()
{
    m_plano.clear();
    const int empresa = Empresa();
    // the chart lookup kept in the registry for every user of it, when the host has it
    const QString companheira = QStringLiteral("TVornDCPlanoEspec");
    auto* dc = Nutil::EhCloud() || !Nutilform::ClasseRegistrada(companheira)
        ? nullptr
        : dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(companheira));
    if (dc) {
        TnClientDataSet* ds = dc->nClientDataSet.get();
        if (!ds->Active())
            dc->Abrir();
        std::unique_ptr<TnClientDataSet> c = ds->CloneCursor(false);
        TField* fEmpresa = c->FieldByName(QStringLiteral("CODIGOEMPRESA"));
        TField* fConta = c->FieldByName(QStringLiteral("CONTACTB"));
        TField* fTipo = c->FieldByName(QStringLiteral("TIPOCONTA"));
        TField* fDescr = c->FieldByName(QStringLiteral("DESCRCONTA"));
        TField* fApelido = c->FieldByName(QStringLiteral("APELIDOCONTA"));
        TField* fClassif = c->FieldByName(QStringLiteral("CLASSIFCONTA"));
        for (c->First(); !c->Eof(); c->Next())
            if (fEmpresa->AsInteger() == empresa)
                m_plano.push_back({fConta->AsLargeInt(), fTipo->AsInteger(), fDescr->Value().toString(),
                                   fApelido->AsString(), fClassif->AsString()});
    }
    // the lookup lists the selected company: another company's chart is read directly
    if (m_plano.empty())
        LerPlanoDireto(empresa);
    std::stable_sort(m_plano.begin(), m_plano.end(), [](const Conta& a, const Conta& b) { return a.classif < b.classif; });
}

void TVornDPListaPlanoConta::LerPlanoDireto(int empresa)
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransactionRO(1);
    try {
        const QList<QVariantList> linhas = Nutilproduto::PegarLinhas(
            QStringLiteral("select CODIGOEMPRESA, CONTACTB, TIPOCONTA, %1 DESCRCONTA, APELIDOCONTA, CLASSIFCONTA, "
                           "CONTAIMOB, TIPOCONTROLECONTABIL from PLANOESPEC where CODIGOEMPRESA = ? order by "
                           "CODIGOEMPRESA, CONTACTB")
                .arg(TVornDCDescrComposta::Expressao(QStringLiteral("CLASSIFCONTA"), QStringLiteral("TIPOCONTA"),
                                                     QStringLiteral("DESCRCONTA"), TamanhoDescr)),
            {empresa});
        for (const QVariantList& l : linhas)
            m_plano.push_back({l.value(1).toLongLong(), l.value(2).toInt(), l.value(3).toString(), l.value(4).toString(),
                               l.value(5).toString()});
    } catch (...) {
        con.CommitRO(1);
        throw;
    }
    con.CommitRO(1);
}

std::pair<size_t, size_t> TVornDPListaPlanoConta::Faixa(const QString& prefixo) const
{
    auto menor = [](const Conta& c, const QString& p) { return c.classif < p; };
    const auto inicio = std::lower_bound(m_plano.begin(), m_plano.end(), prefixo, menor);
    auto fim = inicio;
    while (fim != m_plano.end() && fim->classif.startsWith(prefixo))
        ++fim;
    return {size_t(inicio - m_plano.begin()), size_t(fim - m_plano.begin())};
}

// ---------------------------------------------------------------- the list

void TVornDPListaPlanoConta::IniciarLista(bool limpar)
{
    nClientDataSet->IniciarCarga(limpar);
}

void TVornDPListaPlanoConta::Adicionar(const Conta& c, const QString& controle)
{
    TnClientDataSet& r = *nClientDataSet;
    const bool sintetica = c.tipo == 1;
    std::vector<QVariant> v(size_t(r.FieldCount()));
    auto por = [&](const QString& campo, const QVariant& valor) {
        TField* f = r.FieldByName(campo);
        v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor);
    };
    por(kControle, sintetica ? controle : QString());
    por(kTipo, sintetica ? QStringLiteral("S") : QString());
    por(kDescr, c.descr);
    por(kApelido, c.apelido);
    por(kConta, double(c.conta));
    por(kClassif, c.classif);
    por(kTipoConta, sintetica ? QStringLiteral("1") : QStringLiteral("2"));
    r.AdicionarLinhaCarregada(std::move(v));
}

void TVornDPListaPlanoConta::FinalizarLista()
{
    TnClientDataSet& r = *nClientDataSet;
    r.TerminarCarga();
    r.SetIndexFieldNames(QStringLiteral("DESCRCONTA;TIPOCONTA"));
    r.First();
}

void TVornDPListaPlanoConta::Mensagem(const QString& texto)
{
    if (ConexaoHost().Interativo)
        nShowMessage(texto);
}

void TVornDPListaPlanoConta::PlanoEspecSemFiltro()
{
    CarregarPlano();
    IniciarLista(true);
    for (const Conta& c : m_plano)
        Adicionar(c, QStringLiteral("-"));
    FinalizarLista();
}

void TVornDPListaPlanoConta::PlanoEspecGrupos()
{
    CarregarPlano();
    IniciarLista(true);
    for (const Conta& c : m_plano)
        if (c.classif.size() == 1 && c.classif[0] >= QLatin1Char('1') && c.classif[0] <= QLatin1Char('9'))
            Adicionar(c, QStringLiteral("+"));
    FinalizarLista();
}

void TVornDPListaPlanoConta::PlanoEspecFiltroClassif(const QString& classif, bool limpar)
{
    CarregarPlano();
    IniciarLista(limpar);
    const auto [inicio, fim] = Faixa(classif);
    for (size_t i = inicio; i < fim; ++i)
        Adicionar(m_plano[i], QStringLiteral("-"));
    FinalizarLista();
    const QString tipo = Param("pTipoFiltro").trimmed();
    if (inicio == fim && !tipo.isEmpty() && tipo != QLatin1String("0")) {
        PlanoEspecGrupos();
        Mensagem(QStringLiteral("Classificação não encontrada!"));
    }
}

void TVornDPListaPlanoConta::PlanoEspecFiltroClassifSintetica(const QString& classif, bool limpar)
{
    if (m_plano.empty())
        CarregarPlano();
    IniciarLista(limpar);
    // the direct subordinates, skipping the levels below each of them
    const QString prefixo = classif + QLatin1Char('.');
    auto [i, fim] = Faixa(prefixo);
    while (i < fim) {
        const Conta& c = m_plano[i];
        if (Superior(c.classif) == classif)
            Adicionar(c, QStringLiteral("+"));
        const QString abaixo = c.classif + QLatin1Char('.');
        ++i;
        while (i < fim && m_plano[i].classif.startsWith(abaixo))
            ++i;
    }
    FinalizarLista();
}

void TVornDPListaPlanoConta::PlanoEspecFiltroApelido(const QString& texto, bool limpar)
{
    CarregarPlano();
    const QVariant v = Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("OPCAOSISTEMA"))
        ? Nutilproduto::PegarValor(QStringLiteral("select FORMACONSULTAPLANO from OPCAOSISTEMA order by CODIGOOPCAOSISTEMA"))
        : QVariant();
    const int opcao = v.isNull() || v.toString().trimmed().isEmpty() ? 1 : v.toInt();
    const QString procurado = texto.trimmed();
    IniciarLista(limpar);
    int porApelido = 0, exatas = 0, linhas = 0;
    qint64 contaApelido = 0, contaExata = 0, contaLinha = 0;
    QSet<QString> classificacoes;
    for (const Conta& c : m_plano) {
        if (c.tipo != 2)
            continue;
        bool casa = false;
        if (c.apelido.contains(procurado)) {
            casa = true;
            ++porApelido;
            contaApelido = c.conta;
            if (c.apelido.trimmed() == procurado) {
                ++exatas;
                contaExata = c.conta;
            }
        } else if (c.descr.contains(procurado, Qt::CaseInsensitive)) {
            casa = true;
        }
        if (!casa)
            continue;
        Adicionar(c, QString());
        ++linhas;
        contaLinha = c.conta;
        for (QString s = c.classif; !s.isEmpty(); s = Superior(s))
            classificacoes.insert(s);
    }
    qint64 escolhida = 0;
    if (opcao != 1 && exatas == 1)
        escolhida = contaExata;
    else if (porApelido == 1)
        escolhida = contaApelido;
    else if (linhas == 1)
        escolhida = contaLinha;
    if (escolhida != 0) {
        SetParam("pContaCtbResult", QString::number(escolhida));
    } else {
        for (const Conta& c : m_plano)
            if (c.tipo == 1 && classificacoes.contains(c.classif))
                Adicionar(c, QStringLiteral("-"));
    }
    FinalizarLista();
    const QString tipo = Param("pTipoFiltro").trimmed();
    if (nClientDataSet->IsEmpty() && !tipo.isEmpty() && tipo != QLatin1String("0")) {
        PlanoEspecGrupos();
        Mensagem(QStringLiteral("Apelido não encontrado!"));
    }
}

// ---------------------------------------------------------------- folding

qint64 TVornDPListaPlanoConta::ContaAtual() const
{
    TnClientDataSet& r = *nClientDataSet;
    return r.IsEmpty() ? 0 : qint64(r.FieldByName(kConta)->AsFloat());
}

void TVornDPListaPlanoConta::IrParaConta(qint64 conta)
{
    if (!nClientDataSet->Locate(kConta, double(conta)))
        nClientDataSet->First();
}

void TVornDPListaPlanoConta::ExcluirClassif()
{
    TnClientDataSet& r = *nClientDataSet;
    const qint64 conta = ContaAtual();
    const QString prefixo = r.FieldByName(kClassif)->AsString() + QLatin1Char('.');
    r.FieldByName(kControle)->SetValue(QStringLiteral("+"));
    r.Post();
    // the rows below it follow it in the index
    r.DisableControls();
    IrParaConta(conta);
    r.Next();
    while (!r.Eof() && r.FieldByName(kClassif)->AsString().startsWith(prefixo))
        r.Delete();
    IrParaConta(conta);
    r.EnableControls();
}

void TVornDPListaPlanoConta::IncluirClassif()
{
    TnClientDataSet& r = *nClientDataSet;
    const qint64 conta = ContaAtual();
    const QString classif = r.FieldByName(kClassif)->AsString();
    r.FieldByName(kControle)->SetValue(QStringLiteral("-"));
    r.Post();
    PlanoEspecFiltroClassifSintetica(classif, false);
    IrParaConta(conta);
}

bool TVornDPListaPlanoConta::nDBGridKeyDown(int tecla, int shift)
{
    TnClientDataSet& r = *nClientDataSet;
    if (shift & kCtrl) {
        if (tecla == kTeclaMenos) {
            PlanoEspecGrupos();
            return true;
        }
        if (tecla == kTeclaMais) {
            PlanoEspecSemFiltro();
            return true;
        }
        return false;
    }
    if (r.IsEmpty() || r.FieldByName(kTipo)->AsString() != QLatin1String("S"))
        return false;
    const QString controle = r.FieldByName(kControle)->AsString();
    const bool alt = shift & kAlt;
    if ((tecla == kTeclaMenos || (alt && tecla == kTeclaCima)) && controle == QLatin1String("-")) {
        r.Edit();
        ExcluirClassif();
        return true;
    }
    if ((tecla == kTeclaMais || (alt && tecla == kTeclaBaixo)) && controle == QLatin1String("+")) {
        r.Edit();
        IncluirClassif();
        return true;
    }
    return false;
}

void TVornDPListaPlanoConta::nDBGridDblClick()
{
    TnClientDataSet& r = *nClientDataSet;
    if (r.IsEmpty())
        return;
    nDBGridKeyDown(r.FieldByName(kControle)->AsString() == QLatin1String("+") ? kTeclaMais : kTeclaMenos, 0);
}

// ---------------------------------------------------------------- toolbar

bool TVornDPListaPlanoConta::PesquisarChave(const QString& texto, bool proxima)
{
    TnClientDataSet& r = *nClientDataSet;
    if (r.IsEmpty())
        return false;
    const qint64 conta = ContaAtual();
    const bool classificacao = SoClassificacao(texto);
    r.DisableControls();
    if (proxima)
        r.Next();
    for (; !r.Eof(); r.Next()) {
        const QString descr = r.FieldByName(kDescr)->AsString();
        if (classificacao ? descr.startsWith(texto, Qt::CaseInsensitive) : descr.contains(texto, Qt::CaseInsensitive)) {
            r.EnableControls();
            return true;
        }
    }
    IrParaConta(conta);
    r.EnableControls();
    nShowMessage(QStringLiteral("Texto não encontrado!!"));
    return false;
}

void TVornDPListaPlanoConta::actPesquisarExecute()
{
    QString texto = FUltPesquisa;
    if (!nInputQuery(QStringLiteral("Pesquisar..."), QStringLiteral("Informe um texto para pesquisa:"), texto)
        || texto.isEmpty())
        return;
    FUltPesquisa = texto;
    PesquisarChave(texto, false);
}

void TVornDPListaPlanoConta::actPesquisarNextExecute()
{
    if (FUltPesquisa.isEmpty())
        actPesquisarExecute();
    else
        PesquisarChave(FUltPesquisa, true);
}

void TVornDPListaPlanoConta::actLimparFiltroExecute()
{
    const QString tipo = Param("pTipoFiltro").trimmed();
    const char* alias = tipo == QLatin1String("1") ? "pApelidoConta" : tipo == QLatin1String("2") ? "pClassifConta" : nullptr;
    if (alias) {
        const QString filtro = Param(alias);
        if (!filtro.trimmed().isEmpty()) {
            FFiltroInicial = filtro;
            SetParam(alias, QStringLiteral(" "));
        } else {
            SetParam(alias, FFiltroInicial);
        }
    }
    Executar();
}

QString TVornDPListaPlanoConta::TituloDescricaoCompleta() const
{
    TnClientDataSet& r = *nClientDataSet;
    if (r.IsEmpty())
        return QString();
    return TVornDCPlanoEspec::TituloDescricao(QString::number(ContaAtual()),
                                              r.FieldByName(kTipoConta)->AsString() == QLatin1String("1"),
                                              r.FieldByName(kDescr)->AsString(), r.FieldByName(kApelido)->AsString());
}

QString TVornDPListaPlanoConta::DescricaoCompleta() const
{
    const QVariant v = Nutildb::ExisteTabela(ConexaoHost(),
                                             QStringLiteral("PLANOESPECDESCR"))
        ? Nutilproduto::PegarValor(
              QStringLiteral("select DESCRCOMPLCONTA from PLANOESPECDESCR where CODIGOEMPRESA = ? and CONTACTB = ?"),
              {Empresa(), ContaAtual()})
        : QVariant();
    return v.isNull() ? QStringLiteral("\n") : v.toString();
}

void TVornDPListaPlanoConta::actListarDescricaoDetalhada()
{
    const QString titulo = TituloDescricaoCompleta();
    if (!titulo.isEmpty())
        Nutilform::ShowDialogMemo(titulo, DescricaoCompleta());
}

void TVornDPListaPlanoConta::actConfirmarExecute()
{
    TnClientDataSet& r = *nClientDataSet;
    if (r.IsEmpty())
        return;
    const QString selecao = Param("pTipoSelecao").trimmed();
    const bool sintetica = r.FieldByName(kTipoConta)->AsString() == QLatin1String("1");
    if (selecao == QLatin1String("1") && !sintetica)
        throw Exception(QStringLiteral("Selecione uma conta contábil do tipo Sintética!"));
    if (selecao == QLatin1String("2") && sintetica)
        throw Exception(QStringLiteral("Selecione uma conta contábil do tipo Analítica!"));
    SetParam("pContaCtbResult", QString::number(ContaAtual()));
    m_confirmado = true;
    if (Form())
        Form()->Eventos().Fechar(true);
}

// ---------------------------------------------------------------- the form

void TVornDPListaPlanoConta::ConfigurarFields()
{
    TnClientDataSet& r = *nClientDataSet;
    const std::pair<const QString&, const char*> rotulos[] = {
        {kControle, " "}, {kTipo, "Tipo"}, {kDescr, "Classificação / Descrição"}, {kApelido, "Apelido"},
        {kConta, "Conta Contábil"},
    };
    for (const auto& [campo, rotulo] : rotulos)
        r.FieldByName(campo)->DisplayLabel = QString::fromUtf8(rotulo);
    r.FieldByName(kClassif)->Visible = false;
    r.FieldByName(kTipoConta)->Visible = false;
}

void TVornDPListaPlanoConta::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    grade->SetLayout(QStringLiteral("somenteLeitura"), true);
    grade->SetLayout(QStringLiteral("linhaInteira"), true);
    grade->SetEditavel(false);
    // folding walks the rows in classification order, and the list has its own search
    grade->SetOrdenavel(false);
    grade->SetPesquisaHabilitada(false);
    grade->SetLayout(QStringLiteral("larguraPrimeiraColuna"), 10);
}

void TVornDPListaPlanoConta::FormResize(int largura)
{
    if (!FDBGrid)
        return;
    // the description takes what the other columns leave
    const int outras = 10 + 40 + 100 + 120;
    FDBGrid->SetLayout(QStringLiteral("larguraColuna:DESCRCONTA"), std::max(100, largura - outras - 75));
}

void TVornDPListaPlanoConta::nDBGridDrawDataCell(TnEstilo& estilo) const
{
    // the default text colour; the selected row of the focused grid keeps the widget's highlight
    estilo.cor = -1;
    if (nClientDataSet->FieldByName(kTipo)->AsString() == QLatin1String("S"))
        estilo.cor = Nutilestilo::clVermelho;
}

void TVornDPListaPlanoConta::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    nDatasource.SetDataSet(nClientDataSet.get());
    if (!form)
        return;
    form->SetTipoForm(Nutilform::TnTipoForm::PowerParamGrid);
    FDBGrid = form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid"));
    if (!FDBGrid)
        FDBGrid = form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"));
    FDBGrid->SetLayout(QStringLiteral("align"), QStringLiteral("alClient"));
    form->Eventos().SetOnFormResize([this](int largura, int) { FormResize(largura); });
    FDBGrid->OnDuploClique = [this](int) { nDBGridDblClick(); };
    FDBGrid->OnTecla = [this](Nutilform::TnGrade&, int& tecla, int shift) {
        if (nDBGridKeyDown(tecla, shift))
            tecla = 0;
    };
    FDBGrid->OnEstiloCelula = [this](Nutilform::TnGrade&, TField*, TnEstilo& estilo) { nDBGridDrawDataCell(estilo); };
    Nutilform::AreaParametros(form)->SetVisible(false);
    Nutilform::RenomearAcao(form, QStringLiteral("actExecutar"), QStringLiteral("Atualizar plano de contas"), 11,
                            QStringLiteral("F5"));
    const bool comFiltro = !Param("pTipoFiltro").trimmed().isEmpty();
    struct Botao
    {
        const char* nome;
        const char* caption;
        const char* hint;
        const char* atalho;
        int imagem;
        void (TVornDPListaPlanoConta::*fn)();
    };
    const Botao botoes[] = {
        {"actLimparFiltro", "Filtro", "Limpar o filtro e exibir todas as contas", "Ctrl+L", 31,
         &TVornDPListaPlanoConta::actLimparFiltroExecute},
        {"actPesquisar", "Pesquisar", "Pesquisa conta contábil por palavra chave", "Enter", 26,
         &TVornDPListaPlanoConta::actPesquisarExecute},
        {"actPesquisarNext", "Pesquisar próxima", "Pesquisa próxima conta contábil por palavra chave", "F3", 49,
         &TVornDPListaPlanoConta::actPesquisarNextExecute},
        {"actListarDescricaoDetalhada", "Descrição completa", "Visualisar a descrição completa da conta", "Alt+Down", 23,
         &TVornDPListaPlanoConta::actListarDescricaoDetalhada},
        {"actConfirmar", "Confirmar", "Confirmar seleção da conta contábil selecionada", "Ctrl+Enter", 39,
         &TVornDPListaPlanoConta::actConfirmarExecute},
    };
    for (const Botao& b : botoes) {
        if (!comFiltro && QLatin1String(b.nome) == QLatin1String("actConfirmar"))
            continue;
        auto fn = b.fn;
        TnAction* a = form->AddAcao(QString::fromLatin1(b.nome), QString::fromUtf8(b.caption),
                                    [this, fn](TnAction&) { (this->*fn)(); });
        a->Hint = QString::fromUtf8(b.hint);
        a->ShortCut = QString::fromLatin1(b.atalho);
        a->ImageIndex = b.imagem;
        a->CriarMenu = false;
        a->ControlaDireito = false;
        form->CriarToolButton(a->Name, a->Caption, a->Hint);
    }
    form->EsconderActions();
    ConfigurarFields();
    ConfigurarDBGrid(FDBGrid);
    if (!comFiltro)
        PlanoEspecSemFiltro();
}
