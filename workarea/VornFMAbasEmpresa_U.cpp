// Tabs per company of the statements' result frames.
#include "workarea/VornFMAbasEmpresa_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"

// Keeps one grid tab per company and opens the account ledger from a double-clicked row.
// ConfigurarGerente registers the action that builds the tabs through MontarAbas; ConfigurarAba
// enters each new tab in FDicGerentes, and the action then walks that map to fit them. The company
// code travels in the dataset name: ConfigurarAba writes "Cds" plus the key and the double click
// strips the prefix again, so the two must change together.
void TVornFMAbasEmpresa::AfterConstruction()
{
    TnFrmPowerParamcxGridCloseTab::AfterConstruction();
    FDicGerentes.clear();
}

void TVornFMAbasEmpresa::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { actConfigurarCxGridExecute(); });
    if (Nutil::EhCloud() && ViewPrincipal())
        ViewPrincipal()->SetDatasource(static_cast<TnClientDataSet*>(nullptr));
}

void TVornFMAbasEmpresa::actConfigurarCxGridExecute()
{
    MontarAbas(NomeObjetoAbas(), AbasBanded());
    for (auto& [nome, gerente] : FDicGerentes) {
        // Order matters: the fitted layout becomes the default before the saved one is restored;
        // fitting last would overwrite the restored widths.
        gerente->MelhorAjuste();
        gerente->StoreAsDefaultConfig();
        gerente->RestoreFormIniFile();
    }
}

void TVornFMAbasEmpresa::ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova)
{
    if (nova) {
        if (aba.DataSet())
            aba.DataSet()->Name = QStringLiteral("Cds") + chave;
        aba.OnReajustar = [this](TnGerentecxGrid& v) { Reajustar(v); };
        aba.SetGravarCfgGrid(true);
        FDicGerentes[aba.Nome()] = &aba;
    }
    // Runs for reused tabs too, since the parameters may have changed since the tab was made.
    ConfigurarColunas(aba);
}

void TVornFMAbasEmpresa::Reajustar(TnGerentecxGrid& view)
{
    view.MelhorAjuste();
    ConfigurarColunas(view);
}

void TVornFMAbasEmpresa::nDBGridCellDblClick(TnGerentecxGrid& view, int, const QString&)
{
    if (!Nutilform::ClasseRegistrada(kClasseRazao)) {
        nShowMessage(kRazaoIndisponivel);
        return;
    }
    TnClientDataSet* ds = view.DataSet();
    QString conta;
    if (ds && !ds->IsEmpty())
        if (TField* f = ds->FindField(CampoContaRazao()); f && !f->IsNull())
            conta = f->AsString();
    // Drops the three letters of "Cds", so "Cds12" gives 12; without a dataset the company goes
    // out empty.
    QStringList pares{QStringLiteral("pCodigoEmpresa=") + (ds ? ds->Name.mid(3) : QString())};
    for (const char* alias : {"pCodigoEstab", "pDataInicial", "pDataFinal", "pTipoSaldoCtb"}) {
        const QString a = QString::fromLatin1(alias);
        // A parameter the process does not have is sent empty, and its control is not looked up.
        pares << a + QLatin1Char('=') + (Parametros() && Parametros()->VerificaParametro(a) ? EdFindFieldControl(a).GetAsString() : QString());
    }
    pares << QStringLiteral("pContaCtb=") + conta;
    Nutilform::ShowPowerParam(kClasseRazao, pares, {true, true, false, true, -1, -1, false});
}

QString TVornFMAbasEmpresa::TextoParametro(const QString& alias) const
{
    TnpqPowerParam* pq = Parametros();
    TnParam* p = pq ? pq->VerificaParametro(alias) : nullptr;
    return p ? p->GetAsString() : QString();
}

QDate TVornFMAbasEmpresa::DataParametro(const QString& alias) const
{
    TnpqPowerParam* pq = Parametros();
    TnParam* p = pq ? pq->VerificaParametro(alias) : nullptr;
    return p ? p->GetAsDate() : QDate();
}

QStringList TVornFMAbasEmpresa::MesesPeriodo(const QDate& inicial, const QDate& final)
{
    QStringList meses;
    if (!inicial.isValid() || !final.isValid())
        return meses;
    // Counting from day 1 keeps the last month: 31/01/2024 to 01/03/2024 gives 012024, 022024 and
    // 032024, while steps from the 31st would pass 01/03 and lose March.
    for (QDate m(inicial.year(), inicial.month(), 1); m <= final; m = m.addMonths(1))
        meses << m.toString(QStringLiteral("MMyyyy"));
    return meses;
}

void TVornFMAbasEmpresa::AjustarAbasAtivando(const std::vector<TnGerentecxGrid*>& abas)
{
    TnGerentecxGrid* ativa = FGerente.AbaAtiva();
    for (TnGerentecxGrid* aba : abas) {
        FGerente.SetAbaAtiva(aba);
        aba->MelhorAjuste();
    }
    if (ativa && ativa->Visivel())
        FGerente.SetAbaAtiva(ativa);
}

void TVornFMAbasEmpresa::OcultarCamposForaDasBandas(TnGerentecxGrid& aba)
{
    // Without bands every field would count as loose and the whole grid would be hidden.
    if (aba.Bandas().Vazia())
        return;
    QStringList soltos;
    for (const TnColunaGrid& c : aba.Colunas())
        if (!aba.Bandas().BandaDoCampo(c.campo))
            soltos << c.campo;
    aba.GerenteColunas().Visivel(soltos, false);
}
