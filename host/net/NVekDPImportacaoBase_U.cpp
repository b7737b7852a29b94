// Imports from the document service: period, groups, widget cards and re-import.
#include "host/net/NVekDPImportacaoBase_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NForm_U.h"
#include "host/net/NVekAPIController_U.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Turns the four prompts and the module's data groups into a request record, runs the controller
// with it and shows the document counts on two cards. The data groups must be set before anything
// builds a record, and the cards must be created before a refresh has an effect. The operations
// append their names to FOperacoes as they start, so the list also shows a step that later did
// nothing or threw.
TnAction* TnVekDPImportacaoBase::FAction = nullptr;

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kDataFinal = QStringLiteral("pDataFinal");
const QString kAguardando = QStringLiteral("nCardAguardando");
const QString kImportados = QStringLiteral("nCardImportados");

// Documents of a listing reply: every result of every group.
int ContarDocumentos(const QString& json)
{
    // A level that is missing or of another type reads as an empty array, so an unparseable reply
    // counts 0. Two groups with 3 and 2 results give 5.
    int n = 0;
    for (const QJsonValue& grupo : QJsonDocument::fromJson(json.toUtf8()).array())
        for (const QJsonValue& dados : grupo.toObject().value(QStringLiteral("data")).toArray())
            n += int(dados.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("results")).toArray().size());
    return n;
}
} // namespace

TnVekDPImportacaoBase::TnVekDPImportacaoBase()
{
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido(),
        TnDefParam(kEstab, QStringLiteral("Estabelecimento"), T::Inteiro).Dicionario(QStringLiteral("CODIGOESTAB")).Requerido(),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(kDataFinal, QStringLiteral("Data Final"), T::Data).Requerido(),
    });
    SetMsgTreeExibir(true);
}

void TnVekDPImportacaoBase::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The pointer is static and shared by all derived classes: the next registration overwrites
    // it.
    FAction = GerarActionMenu(lista, Menu, onExecute);
}

void TnVekDPImportacaoBase::DepoisConfigurar(Nutilform::TnForm* form)
{
    FOperacoes << QStringLiteral("DepoisConfigurar");
    TnDMPowerParam::DepoisConfigurar(form);
}

void TnVekDPImportacaoBase::ConfigurarGruposDeDadosContabil()
{
    FOperacoes << QStringLiteral("ConfigurarGruposDeDadosContabil");
    FGruposDados = {QStringLiteral("100")};
    FGruposModulo = QStringLiteral("100");
}

void TnVekDPImportacaoBase::ConfigurarWidgets()
{
    FOperacoes << QStringLiteral("ConfigurarWidgets");
    // Without a form FCards stays null, which AtualizarWidgets takes as nothing to refresh.
    if (!Form())
        return;
    FCards = Form()->CriarWidgetContainer(QStringLiteral("nWidgetCards"));
    FCards->AddItem(kAguardando, QStringLiteral("Documentos disponíveis"));
    FCards->AddItem(kImportados, QStringLiteral("Documentos importados"));
}

void TnVekDPImportacaoBase::AtualizarWidgets()
{
    FOperacoes << QStringLiteral("AtualizarWidgets");
    if (!FCards)
        return;
    TnVekAPIController controle;
    // Asks the service again on each refresh; the early return above avoids that call when there
    // are no cards.
    FCards->SetValor(kAguardando, ContarDocumentos(controle.RetornaJSONAvisosVek(MontarRecord(false))));
    FCards->SetValor(kImportados, FImportados);
}

TRecordParametrosVek TnVekDPImportacaoBase::MontarRecord(bool forcarBusca)
{
    if (FGruposDados.isEmpty())
        throw Exception(QStringLiteral("Nenhum grupo de dados configurado para a importação do serviço de documentos."));
    TRecordParametrosVek r;
    r.CodigoEmpresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    r.CodigoEstab = npqPowerParam.Param(kEstab).GetAsString().trimmed();
    r.DataInicial = QDateTime(npqPowerParam.Param(kDataInicial).GetAsDate(), QTime(0, 0));
    // Both days are included: 15 April to 15 April runs from 00:00:00 to 23:59:59.
    r.DataFinal = QDateTime(npqPowerParam.Param(kDataFinal).GetAsDate(), QTime(23, 59, 59));
    r.GruposDados = FGruposDados;
    r.GruposModulo = FGruposModulo;
    r.ForcarBusca = forcarBusca;
    return r;
}

void TnVekDPImportacaoBase::Importar(bool forcarBusca)
{
    TnVekAPIController controle;
    controle.SetRecordVek(MontarRecord(forcarBusca));
    controle.Executar();
    // Set only once the controller has returned, so a failed first import leaves Reimportar
    // inactive. It comes before the recount, so a failure there does not block a re-import.
    FImportou = true;
    FImportados = ContarDocumentos(controle.RetornaJSONAvisosVek());
    MsgTree(ntmSucesso, QStringLiteral("Importação do serviço de documentos concluída."));
}

void TnVekDPImportacaoBase::Executar()
{
    FOperacoes << QStringLiteral("Executar");
    TnDMPowerParam::Executar();
    Importar(false);
}

void TnVekDPImportacaoBase::Reimportar()
{
    FOperacoes << QStringLiteral("Reimportar");
    // The true value reaches the controller as ForcarBusca in the record; otherwise the run equals
    // a normal import with the current prompt values.
    if (FImportou)
        Importar(true);
}
