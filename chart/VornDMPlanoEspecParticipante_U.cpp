// Register of the participants linked to an account.
#include "chart/VornDMPlanoEspecParticipante_U.h"

#include "chart/VornAcoesOcultas_U.h"

// Describes the link between an account and its participants. The static method builds the part
// that the consultation companion shares, and the constructor copies it and adds what belongs to
// the register alone: companion, grid form and menu. Changing a shared field therefore changes
// both classes.
TnDescricaoCadastro TVornDMPlanoEspecParticipante::DescricaoParticipante()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOESPECPARTICIPANTE");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOPART");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOPART");
    d.caption = QStringLiteral("Plano Específico - Participantes");
    TLookupCadastro empresa;
    empresa.Cadastro = QStringLiteral("zOviVUVezodur");
    empresa.DataSetNome = QStringLiteral("vIruRUZeredad");
    empresa.KeyFields = QStringLiteral("CODIGOEMPRESA");
    empresa.ResultField = QStringLiteral("NomeEmpresa");
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("VornDMPlanoEspec");
    conta.DataSetNome = QStringLiteral("VornDCPlanoEspec");
    // An account number is unique only within its company, so the lookup needs both columns; the
    // participant lookup below pairs the company with its code for the same reason.
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DescrConta");
    TLookupCadastro participante;
    participante.Cadastro = QStringLiteral("nGemDMParticipante");
    participante.DataSetNome = QStringLiteral("nGemDCParticipante");
    participante.KeyFields = QStringLiteral("CodigoEmpresa;CodigoPart");
    participante.ResultField = QStringLiteral("Nome");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto().Lookup(empresa),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Oculto().Lookup(conta),
        TnCampoCadastro(QStringLiteral("CODIGOPART"), ftSmallint, 0, QStringLiteral("Código Participante"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOPART"))
            .Hint(QStringLiteral("Informe o código do participante"))
            .Restricao(QStringLiteral("CODIGOPART > 0"), QStringLiteral("Código do  Participante inválido!"))
            .Lookup(participante),
    };
    return d;
}

TVornDMPlanoEspecParticipante::TVornDMPlanoEspecParticipante()
{
    // The shared description must be assigned first: it replaces the whole of Descricao and would
    // wipe out the settings made below.
    Descricao = DescricaoParticipante();
    Descricao.cadCons = QStringLiteral("VornDCPlanoEspecParticipante");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("Cadastros\\Participantes");
    Descricao.menu.caption = QStringLiteral("Plano Específico - Participantes");
}

void TVornDMPlanoEspecParticipante::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Taken before the base class adds its actions, so that Ocultar starts at the first of them
    // and leaves the entries of other registers alone.
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}
