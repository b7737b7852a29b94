// Income statement: the process, its parameters, the company loop, levels, closing check and bands.
#include "core/queries/VornDPConsultaDRE_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"
#include "core/queries/VornConsultaDREFactory_U.h"
#include "core/queries/VornConsultaDREGerarSaldo_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QHash>
#include <QScopeGuard>

using namespace queries::dre;

namespace {
// The company's name for its branch of the selection (branch 1 unless one branch is chosen).
QString NomeEmpresa(const TnParametroConf& p)
{
    bool ok = false;
    int estab = p.CodigoEstab.trimmed().toInt(&ok);
    if (!ok)
        estab = 1;
    return queries::patrimonial::TVornConsultaBalancoPatrimonialFuncoes::GetDadosEmpresa(StrToIntDef(p.CodigoEmpresa, 0), estab)
        .NomeEmpresa;
}
} // namespace

TVornDPConsultaDRE::TVornDPConsultaDRE()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Demonstração do Resultado do Exercício");
    Menu.indice = 110;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    const QString comparativo = QStringLiteral("IGUAL ( PINCLUIRPERIODOANTERIOR , 1)");
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao().Requerido(),
        TnDefParam("pCodigoEstab", "Filial", T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Requerido(),
        TnDefParam("pIncluirPeriodoAnterior", "Incluir Período Comparativo", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Requerido(),
        TnDefParam("pDataInicialPeriodoAnterior", "Data Inicial Período Comparativo", T::Data).Dicionario("DICDATA")
            .RegraHabilitado(comparativo).RegraRequerido(comparativo),
        TnDefParam("pDataFinalPeriodoAnterior", "Data Final Período Comparativo", T::Data).Dicionario("DICDATA")
            .RegraHabilitado(comparativo).RegraRequerido(comparativo),
        TnDefParam("pTipoSaldo", "Tipo do Saldo", T::Combo, "1").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pGerarSomenteContasSinteticas", "Gerar Somente Contas Sintéticas", T::SimNao, "0")
            .Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pGerarNiveisContas", "Gerar Níveis Contas", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pDemonstrarUsuario", "Demonstrar Usuário", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pCodigoIdioma", "", T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pCodigoMoeda", "", T::Texto, "0").Hint("Informe o código da moeda para conversão"),
    });

    TnConfigGrid& grade = Nutilgrid::ConfigGrid(*nClientDataSet);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goTotalizarValores, goPermitePaginacao, goColumnHidingEnabled,
                          goGridReadOnly, goCriarColunasOcultas, goMostrarExpandirDetalhesVazios, goCelulaAlturaAutomatica,
                          goHeaderAulturaAutomatica})
        grade.Set(o);
    grade.DataSending = dsUpdated;
    grade.ActionName = QStringLiteral("ActSalvarProcesso");
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

TVornDPConsultaDRE::~TVornDPConsultaDRE() = default;

Nutilform::TnClassInfo TVornDPConsultaDRE::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaDRE>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaDRE::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    SetMsgTreeExibir(true);
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

void TVornDPConsultaDRE::Executar()
{
    TnDMPowerParam::Executar();
    // the previous run's result goes before this one is built
    npqPowerParam.RemoverObjeto(QStringLiteral("LstCds"));
    FCdsAtual.reset();
    FLstCds = std::make_shared<TnDicionarioDataSet>();
    for (int codigo : GetLstCodigoEmpresa(npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString()))
        ProcessarEmpresa(codigo);
    npqPowerParam.SetObjeto(QStringLiteral("LstCds"), FLstCds);
    npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
}

void TVornDPConsultaDRE::ProcessarEmpresa(int codigoEmpresa)
{
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso(this);
    progresso->SetCircular(true);
    progresso->SetProgressoVisivel(2);
    auto esconder = qScopeGuard([&] { progresso->SetProgressoVisivel(0); });
    const QString codigo = QString::number(codigoEmpresa);
    try {
        // the company's tab exists even when its statement fails
        FCdsAtual = std::make_shared<TnClientDataSetMem>(QStringLiteral("Cds") + codigo);
        Nutilgrid::CopiarConfigGrid(*nClientDataSet, *FCdsAtual);
        FLstCds->Add(codigo, FCdsAtual);
        FParams = LerParametroConf(npqPowerParam, codigo);

        FLstSaldoDRE.reset();
        std::shared_ptr<IConsultaDREFactory> fabrica = TnConsultaDREFactory::New();
        FLstSaldoDRE = fabrica->ProcessarSaldoDRE(FParams)
                           ->AtualizarProgresso([progresso](const QString& texto) { progresso->IncProgressoTotal(texto, 0); })
                           ->Executar();
        for (const auto& [chave, ds] : FLstSaldoDRE->Itens()) {
            FCdsAtual->CopyStructure(*ds);
            FCdsAtual->CreateDataSet();
            FCdsAtual->SetLogChanges(false);
            FCdsAtual->CopyData(*ds);
            FCdsAtual->SetIndexFieldNames(ds->IndexFieldNames());
            FCdsAtual->First();
            fabrica->DataSetSaldo(FParams)->SetarDefinicaoFields(*FCdsAtual);
        }
        try {
            GerarNiveis();
        } catch (const std::exception& e) {
            MsgTree(ntmErro, QStringLiteral("Encontrado Problema a Consultar os Níveis da DRE: ") + QString::fromUtf8(e.what()));
        }
        VerificarZeramento();
        ConfigurarBandas();
    } catch (const std::exception& e) {
        MsgTree(ntmErro, QStringLiteral("Encontrado Problema a Executar a Consulta: ") + QString::fromUtf8(e.what()));
        // the failed company's tab stays empty, with the statement's fields
        if (FCdsAtual && !FCdsAtual->Active()) {
            std::shared_ptr<IDataSetSaldo> definicao = TnConsultaDREFactory::New()->DataSetSaldo(FParams);
            FCdsAtual->CopyStructure(*definicao->CriarDataSet());
            FCdsAtual->CreateDataSet();
            definicao->SetarDefinicaoFields(*FCdsAtual);
        }
    }
}

void TVornDPConsultaDRE::GerarNiveis()
{
    TnClientDataSet& ds = *FCdsAtual;
    if (!ds.Active() || ds.IsEmpty())
        return;
    std::unique_ptr<TnDMPowerParam> niveis(Nutilform::CriarDMNovo<TnDMPowerParam>(kClasseNiveis));
    if (!niveis)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kClasseNiveis));
    ds.First();
    niveis->npqPowerParam.Param(QStringLiteral("pCodigoDRE")).SetValue(ds.FieldByName(QStringLiteral("CODIGODRE"))->AsString());
    niveis->CriarForm();
    niveis->Executar();

    // "S|line" or "A|line" -> level, superior level, superior classification. The kind is part of
    // the key: an account whose number is also a line number is not that line.
    struct Nivel { QString nivel, superior, pai; };
    QHash<QString, Nivel> porLinha;
    TnClientDataSet& cds = *niveis->nClientDataSet;
    cds.SetIndexFieldNames(QStringLiteral("CONTACTB"));
    for (cds.First(); !cds.Eof(); cds.Next())
        porLinha.insert(cds.FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->AsString().trimmed() + QLatin1Char('|')
                            + QString::number(qint64(cds.FieldByName(QStringLiteral("CONTACTB"))->AsFloat())),
                        {cds.FieldByName(QStringLiteral("NIVEL"))->AsString(),
                         cds.FieldByName(QStringLiteral("NIVELCONTASUPERIOR"))->AsString(),
                         cds.FieldByName(QStringLiteral("CLASSIFCONTAPAI"))->AsString()});
    niveis.reset();

    TField* tipo = ds.FieldByName(QStringLiteral("TIPOCLASSIFDREAS"));
    TField* conta = ds.FieldByName(QStringLiteral("CONTADRE"));
    TField* classif = ds.FieldByName(QStringLiteral("CLASSIFCONTADRE"));
    TField* nivel = ds.FieldByName(QStringLiteral("NIVEL"));
    TField* superior = ds.FieldByName(QStringLiteral("NIVELCONTASUPERIOR"));
    TField* pai = ds.FieldByName(QStringLiteral("CLASSIFCONTAPAI"));
    int ultimoNivel = 0;
    QString ultimaClassif;
    ds.DisableControls();
    auto fim = qScopeGuard([&] {
        ds.First();
        ds.EnableControls();
    });
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        const auto it = porLinha.constFind(tipo->AsString().trimmed() + QLatin1Char('|') + conta->AsString().trimmed());
        if (it != porLinha.constEnd()) {
            nivel->SetAsString(it->nivel);
            superior->SetAsString(it->superior);
            pai->SetAsString(it->pai);
            ultimaClassif = classif->AsString();
            ultimoNivel = StrToIntDef(it->nivel, 0);
        } else {
            nivel->SetAsString(QString::number(ultimoNivel + 1));
            superior->SetAsString(QString::number(ultimoNivel));
            pai->SetAsString(ultimaClassif);
        }
        ds.Post();
    }
}

void TVornDPConsultaDRE::VerificarZeramento()
{
    if (QtdLctosZeramento(FParams, FParams.DataInicial, FParams.DataFinal) > 0)
        return;
    MsgTree(ntmObservacao, QStringLiteral("Atenção! Não foi realizado o zeramento dos saldos no período informado para Empresa: ")
                               + FParams.CodigoEmpresa + QStringLiteral(" - ") + NomeEmpresa(FParams));
}

void TVornDPConsultaDRE::ConfigurarBandas()
{
    TnClientDataSet& ds = *FCdsAtual;
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    bandas.Clear();
    auto fim = qScopeGuard([&] { Nutilgrid::AtualizarBandasGrid(ds); });
    const QString data = QStringLiteral("dd/MM/yyyy");

    TnGridBand* empresa = bandas.Add(QStringLiteral("Empresa"), FParams.CodigoEmpresa + QStringLiteral(" - ") + NomeEmpresa(FParams));
    TnGridBand* demonstracao = empresa->Add(QStringLiteral("Demonstracao"), QStringLiteral("Demonstração Resultado Exercício"));
    QStringList campos;
    if (!FParams.GerarSomenteContasSinteticas)
        campos << QStringLiteral("TIPOCLASSIFDREAS");
    campos << QStringLiteral("CONTADRE") << QStringLiteral("CLASSIFCONTADRE");
    if (FParams.GerarNiveisContas)
        campos << QStringLiteral("NIVEL") << QStringLiteral("CLASSIFCONTAPAI") << QStringLiteral("NIVELCONTASUPERIOR");
    campos << QStringLiteral("DESCRCONTADRE");
    for (const QString& c : campos)
        demonstracao->AddField(c);

    TnGridBand* emissao = bandas.Add(QStringLiteral("Emissao"),
                                     QStringLiteral("Emissão: ") + QDate::currentDate().toString(data));
    TnGridBand* periodo = emissao->Add(QStringLiteral("Periodo"), QStringLiteral("Período: ") + FParams.DataInicial.toString(data)
                                                                      + QStringLiteral(" a ") + FParams.DataFinal.toString(data));
    TnGridBand* usuario = periodo->Add(QStringLiteral("Usuario"),
                                       FParams.DemonstrarUsuario ? Nutilsessao::NomeUsuario() : QString());
    for (TnGridBand* b : {emissao, periodo, usuario}) {
        b->Alinhamento = alDireita;
        b->Atributo = abInformacao;
    }
    if (FParams.IncluirPeriodoAnterior)
        usuario->AddField(QStringLiteral("SALDOANTERIOR"));
    usuario->AddField(QStringLiteral("SALDOATUAL"));
}
