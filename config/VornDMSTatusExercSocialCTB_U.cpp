// Fiscal-year status register.
#include "config/VornDMSTatusExercSocialCTB_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDateTime>

namespace {
// Lets users change the situation of a fiscal-year period while its dates and its creation stay
// out of their hands. ConfigurarCampo decides whether the situation can be edited at all,
// nClientDataSetBeforeEdit remembers the value it had, and ValidarDado judges the move from that
// value to the new one. Whether another period is open is asked of the shared fiscal-year control,
// which is cleared after each post so that later questions do not rest on the state before it.
const QString kDefLctoUsu = QStringLiteral("TVornDPDefLctoUsu");
} // namespace

// The situation is stored as a number from 1 to 4 and shown by its label. Both dates are read-only
// on screen. User and timestamp are required but hidden, which works because ValidarDado fills
// them before the required fields are checked.
TnDescricaoCadastro TVornDMSTatusExercSocialCTB::DescricaoStatus()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("STATUSEXERCSOCIALCTB");
    d.chave = QStringLiteral("CODIGOEMPRESA;DATAINICIAL");
    d.ordem = QStringLiteral("CODIGOEMPRESA,DATAINICIAL");
    d.selecao = QStringLiteral("CODIGOEMPRESA");
    d.caption = QStringLiteral("Status do Exercício Social");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        TnCampoCadastro("DATAINICIAL", ftDate, 0, "Exercício Social Inicial")
            .Requerido()
            .SomenteLeitura()
            .Hint("Informe a data inicial do período"),
        TnCampoCadastro("DATAFINAL", ftDate, 0, "Exercício Social Final")
            .SomenteLeitura()
            .Hint("Informe a data final do período"),
        TnCampoCadastro("SITUACAO", ftInteger, 0, "Situação")
            .Requerido()
            .Itens("Aberto/Movimento=1;Zeramento=2;Fechado=3;Reelaborado=4"),
        TnCampoCadastro("CODIGOUSUARIO", ftSmallint, 0, "Usuário").Requerido().Oculto(),
        TnCampoCadastro("DATAHORALCTO", ftTimeStamp, 0, "Data e Hora").Requerido().Oculto(),
    };
    return d;
}

TVornDMSTatusExercSocialCTB::TVornDMSTatusExercSocialCTB()
{
    Descricao = DescricaoStatus();
    Descricao.cadCons = QStringLiteral("TVornDCSTatusExercSocialCTB");
    Descricao.menu.categoria = QStringLiteral("10 Configurações");
    Descricao.menu.caption = QStringLiteral("Status do Exercício Social");
    Descricao.menu.indice = 5;
    Descricao.menu.imagem = 101;
    Descricao.menu.pacote = QStringLiteral("Config");
}

// Turns off the insert and delete actions once the base class has set up the form. A form without
// one of these actions is accepted. This covers the screen only; an insert started from code is
// stopped in nClientDataSetBeforeInsert.
void TVornDMSTatusExercSocialCTB::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    for (const char* nome : {"actDataSetInsert", "actDataSetDelete"})
        if (TnAction* a = form->FindAction(QString::fromLatin1(nome)))
            a->SetEnabled(false);
}

void TVornDMSTatusExercSocialCTB::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    if (!campo || campo->FieldName() != QLatin1String("SITUACAO"))
        return;
    // only a closing or closed period may be moved (judged by its stored situation while editing)
    const QVariant v = nClientDataSet->State() == dsEdit ? campo->OldValue() : campo->Value();
    // The stored value matters because the field would otherwise lock itself: a closed period (3)
    // changed to open (1) during an edit still counts as 3, so the user can change the choice
    // again before saving. A null situation converts to 0 and leaves the field disabled.
    const int situacao = v.toInt();
    EdEnabledField(campo->FieldName(), situacao == nseZeramento || situacao == nseFechado);
}

void TVornDMSTatusExercSocialCTB::nClientDataSetBeforeInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforeInsert(ds);
    // periods are created by the option and the closing, which write in import mode
    if (!Importacao())
        Abort();
}

void TVornDMSTatusExercSocialCTB::nClientDataSetBeforeEdit(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforeEdit(ds);
    // Must be taken here, before the user changes the field; ValidarDado reads it to recognise the
    // transition.
    FSituacaoAnterior = Campo(QStringLiteral("SITUACAO"))->AsInteger();
}

void TVornDMSTatusExercSocialCTB::ValidarDado()
{
    // User and time are stamped on every validation, so they tell who last saved the period. They
    // come before the base validation because both fields are required.
    Campo(QStringLiteral("CODIGOUSUARIO"))->SetAsInteger(Nutilsessao::CodigoUsuario());
    Campo(QStringLiteral("DATAHORALCTO"))->SetAsDateTime(QDateTime::currentDateTime());
    TnDMClientDataSet::ValidarDado();
    const int situacao = Campo(QStringLiteral("SITUACAO"))->AsInteger();
    const QDate inicio = Campo(QStringLiteral("DATAINICIAL"))->AsDate();
    TControleExercicioSocialCtb& exercicio = ControleExercicioSocialCtb();
    // The control is shared, so company and date must be set before it is asked about this period;
    // otherwise it would answer for whatever it was last given.
    exercicio.SetCodigoEmpresa(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger());
    exercicio.SetData(inicio);
    if (situacao == nseAberto && exercicio.ExistePeriodoEmAberto())
        throw Exception(QStringLiteral("Já existe um período em aberto cadastrado, é necessário encerrar o mesmo antes "
                                       "de criar um novo período em aberto!"));
    // The remaining rules concern a change from one situation to another. An inserted row has no
    // earlier situation, so FSituacaoAnterior would be meaningless for it.
    if (nClientDataSet->State() != dsEdit)
        return;
    // Only the step from 3 back to 2 is refused here. Going from 3 to 1 remains possible as long
    // as the open-period check above passes, and 2 to 3 is the normal closing.
    if (FSituacaoAnterior == nseFechado && situacao == nseZeramento)
        throw Exception(QStringLiteral("Não é permitido alterar a situação de Fechado para Zeramento."));
    // closing a period offers the users' posting limits of exactly that period (when that process is loaded)
    if (situacao == nseFechado && FSituacaoAnterior != nseFechado && Nutilform::ClasseRegistrada(kDefLctoUsu)
        && nMessageDlg(QStringLiteral("Deseja Definir os Limites de Lançamentos Para Usuários neste Período?"),
                       TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) == 0) {
        // Reached only when the first button, Sim, was chosen. The limits process receives both
        // period dates as name=value texts, in the format produced by DataParaTexto.
        const QString fim = Nutilproduto::DataParaTexto(Campo(QStringLiteral("DATAFINAL"))->AsDate());
        Nutilform::ShowPowerParam(kDefLctoUsu, {QStringLiteral("pDataInicial=") + Nutilproduto::DataParaTexto(inicio),
                                     QStringLiteral("pDataFinal=") + fim});
    }
}

// Clears the control after the base class has handled the post, so that its next use starts from
// the saved situation.
void TVornDMSTatusExercSocialCTB::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterPost(ds);
    ControleExercicioSocialCtb().Clear();
}
