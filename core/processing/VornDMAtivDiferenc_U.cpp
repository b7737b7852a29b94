// Register of a company's activities and their validity periods.
#include "core/processing/VornDMAtivDiferenc_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "posting/VornServicoAtividade_U.h"

#include <memory>

namespace {
// Describes the activities register and guards its rows: the constructor fills Descricao with
// table, key, fields and menu, and ValidarDado compares the start date of a row with the IFRS
// option of its company. A successful post clears the activity data held by the posting service.
// Deletion is handed to the consultation companion when that class is registered, and otherwise to
// the base class.
const QString kChave = QStringLiteral("CODIGOEMPRESA;CODIGOATIVDIF");
const QString kDataInicial = QStringLiteral("DATAINICIAL");
// the consultation companion, in the chart library, guards the deletion of activities in use
const QString kCompanheiro = QStringLiteral("TVornDCAtivDiferenc");
} // namespace

TVornDMAtivDiferenc::TVornDMAtivDiferenc()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("ATIVDIFERENC");
    d.chave = kChave;
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOATIVDIF");
    d.caption = QStringLiteral("Atividades");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.cadCons = kCompanheiro;
    // The activity code runs from 1 to 9999999999, which does not fit in 32 bits, hence
    // ftLargeint; 0 is refused with the message given here.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOATIVDIF"), ftLargeint, 0, QStringLiteral("Atividade")).Requerido()
            .Restricao(QStringLiteral("CODIGOATIVDIF > 0 AND CODIGOATIVDIF <= 9999999999"),
                       QStringLiteral("Código da atividade inválido!")),
        TnCampoCadastro(QStringLiteral("DESCRATIVDIF"), ftString, 100, QStringLiteral("Descrição")).Requerido()
            .Hint(QStringLiteral("Informe uma descrição para a atividade")),
        TnCampoCadastro(kDataInicial, ftDate, 0, QStringLiteral("Data Inicial")).Requerido()
            .Hint(QStringLiteral("Informe a data inicial para a atividade")),
        TnCampoCadastro(QStringLiteral("DATAFINAL"), ftDate, 0, QStringLiteral("Data Final")).Requerido()
            .Hint(QStringLiteral("Informe a data final para a atividade")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades");
    d.menu.caption = QStringLiteral("Atividades");
    d.menu.indice = 10;
}

QString TVornDMAtivDiferenc::MsgInicioAntesIFRS(const QDate& inicioAtividades)
{
    return QStringLiteral("A data inicial da atividade não pode ser inferior a data de inicio de uso das atividades na "
                          "opção do IFRS (")
           + inicioAtividades.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
}

void TVornDMAtivDiferenc::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    // the fixed-asset module opens the same register, from no menu item of its own
    if (TnAction* pat = GerarActionMenu(lista, Descricao.menu, onExecute)) {
        pat->Modulo = QStringLiteral("Pat");
        pat->CriarMenu = false;
        pat->ControlaDireito = false;
    }
}

QString TVornDMAtivDiferenc::ChavePrimaria() { return kChave; }

void TVornDMAtivDiferenc::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    // The company of the row is set before the start date is read, so that the date belongs to
    // that company.
    ifrs.SetCodigoEmpresa(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger());
    const QDate inicio = ifrs.GetDATAINIATIVIDADE();
    const TField* dataInicial = Campo(kDataInicial);
    // A missing option date or an empty start date skips the comparison. Equal dates pass: with an
    // option start of 01/01/2020, an activity starting on 31/12/2019 is refused and one starting
    // on 01/01/2020 is accepted.
    if (inicio.isValid() && !dataInicial->IsNull() && inicio > dataInicial->AsDate())
        throw EnField(kDataInicial, MsgInicioAntesIFRS(inicio));
}

void TVornDMAtivDiferenc::nClientDataSetAfterPost(TnClientDataSet*)
{
    // entries posted from now on read the new activities
    TServicoAtividade::LimparDados();
}

void TVornDMAtivDiferenc::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // The companion is reached by class name, so this file needs no link to its library. It lives
    // only for this call: the unique_ptr destroys it on the normal return and also when a refusal
    // throws. If the class is not registered, or is not a TnDMClientDataSet, control falls through
    // to the base handler.
    if (Nutilform::ClasseRegistrada(kCompanheiro)) {
        std::unique_ptr<TnDM> companheiro(Nutilform::CriarDMNovo(kCompanheiro));
        if (auto* c = dynamic_cast<TnDMClientDataSet*>(companheiro.get())) {
            c->nClientDataSetBeforeDelete(ds);   // refusals, then the confirmation
            return;
        }
    }
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}
