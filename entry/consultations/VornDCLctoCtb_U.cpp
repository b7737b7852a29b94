// Consultation of journal entries and of corporate entries.
#include "entry/consultations/VornDCLctoCtb_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"
#include "host/framework/NFrmConGrid_U.h"

namespace {

// Builds the grid consultation of journal entries and its variant for type LS. DescricaoLctoCtb
// supplies query and fields, the constructor stores them and hooks the composing of HISTORICO onto
// the source dataset, and AfterConstruction adds indexes and the shortened history display. The
// open events adjust field properties, and ConfigurarFormConsulta adapts the grid form. For the
// database HISTORICO is only a placeholder, so filtering or ordering by it there would not see the
// composed text.
const QString kHistorico = QStringLiteral("HISTORICO");

TnDescricaoCadastro DescricaoLctoCtb()
{
    using namespace VornConsultaLctoCtb;
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTB");
    // The inner join drops entries whose history code is null or unknown to HISTORICOCTB. The cast
    // gives HISTORICO its name and its width of 300 before the composed text replaces 'Vazio'.
    d.select = QStringLiteral(
        "Select t_t.CODIGOEMPRESA,t_t.CHAVELCTOCTB,t_t.TRANSCTB,t_t.DATALCTOCTB,t_t.CONTACTBDEB,t_t.CONTACTBCRED, "
        "t_t.CODIGOLOTECTB, t_t.VALORLCTOCTB,t_t.CODIGOESTAB,t_t.CODIGOHISTCTB, H.DESCRHISTCTB, t_t.COMPLHIST, "
        "t_t.TIPOLANCAMENTO, cast('Vazio' as varchar(300)) HISTORICO from LCTOCTB t_t join HISTORICOCTB H "
        "on H.CODIGOHISTCTB = t_t.CODIGOHISTCTB ORDER BY t_t.CodigoEmpresa,t_t.ChaveLctoCtb");
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    d.selecao = QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    d.ordem = QStringLiteral("CodigoEmpresa, ChaveLctoCtb");
    d.caption = QStringLiteral("Lançamentos Contábeis");
    d.cadCons = QStringLiteral("TVornDMLctoCtb");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = Menu(QStringLiteral("02 Movimentos\\00 Consultas"), QStringLiteral("Lançamentos Contábeis"));
    d.campos = CamposLctoCtb({"CODIGOEMPRESA", "CHAVELCTOCTB", "TRANSCTB", "DATALCTOCTB", "CONTACTBDEB", "CONTACTBCRED",
                              "CODIGOLOTECTB", "VALORLCTOCTB", "CODIGOESTAB", "CODIGOHISTCTB"},
                             QString());
    d.campos.push_back(CampoConsulta("DESCRHISTCTB", ftString, 100, "Histórico"));
    d.campos.push_back(CampoLctoCtb(QStringLiteral("COMPLHIST"), QString()));
    d.campos.push_back(CampoLctoCtb(QStringLiteral("TIPOLANCAMENTO"),
                                    QStringLiteral("Lançamento Normal=LN;Lançamento Societário=LS;Lançamento Fiscal=LF")));
    d.campos.push_back(CampoLctoCtb(kHistorico, QString()).Caption(QStringLiteral("Descrição Histórico")).Requerido());
    return d;
}

} // namespace

TVornDCLctoCtb::TVornDCLctoCtb()
{
    Descricao = DescricaoLctoCtb();
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;   // rows read as the grid scrolls
    // The name must be the column that carries the history description in this select:
    // DESCRHISTCTB here, DESCRICAO in the company's consultation.
    VornConsultaLctoCtb::ComporHistoricoNaBusca(nSQLDataSet, QStringLiteral("DESCRHISTCTB"));
}

Nutilform::TnClassInfo TVornDCLctoCtb::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLctoCtb>("TVornDCLctoCtb");
}

void TVornDCLctoCtb::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    nClientDataSet->AddIndex(QStringLiteral("Lançamentos Contábeis"), QStringLiteral("CodigoEmpresa;ChaveLctoCtb"));
    VornConsultaLctoCtb::IndexarPorTransacao(*nClientDataSet);
    // Only the displayed text is cut. AsString still returns the whole description, with the
    // bracketed part.
    Campo(QStringLiteral("DESCRHISTCTB"))->OnGetText = [](TField* f, QString& texto, bool) {
        texto = DescricaoAteColchete(f->AsString());
    };
}

// Cuts without trimming, so a blank before the bracket stays: "PAGAMENTO [NUMERO] NF" has its
// bracket at position 10 and gives "PAGAMENTO " with the final space.
QString TVornDCLctoCtb::DescricaoAteColchete(const QString& descricao)
{
    const qsizetype i = descricao.indexOf(u'[');
    // Position 0 is a real match and yields an empty text; only a negative result means there is
    // no bracket.
    return i < 0 ? descricao : descricao.left(i);
}

void TVornDCLctoCtb::nClientDataSetBeforeOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforeOpen(ds);
    // accounts and branch are shown as typed: no lookup of their own
    for (const char* nome : {"CONTACTBDEB", "CONTACTBCRED", "CODIGOESTAB"})
        ds->FieldByName(QString::fromLatin1(nome))->LookupCadastro = {};
    // The text is derived from the history description and the complement, so it is not a value to
    // type over.
    ds->FieldByName(kHistorico)->ReadOnly = true;
}

void TVornDCLctoCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    ds->SetLogChanges(false);
    // Hidden columns remain in the dataset and can still be read by name; the history description
    // is shown in place of its code.
    ds->FieldByName(QStringLiteral("CODIGOHISTCTB"))->Visible = false;
    ds->FieldByName(QStringLiteral("CODIGOLOTECTB"))->Visible = false;
}

void TVornDCLctoCtb::ConfigurarFormConsulta(TnFrmConGrid* form)
{
    TnDMClientDataSet::ConfigurarFormConsulta(form);
    // the composed history is neither filtered nor ordered in the grid
    if (const int i = form->IndiceFiltro(kHistorico); i >= 0)
        form->Filtros().erase(form->Filtros().begin() + i);
    // The handler already on the form is copied into the lambda, because the local is gone by the
    // time a title is clicked. Clicks on other columns are passed on to it, so their ordering
    // keeps working.
    auto anterior = form->CliqueTitulo();
    form->SetCliqueTitulo([anterior](const QString& campo) {
        if (campo.compare(kHistorico, Qt::CaseInsensitive) != 0)
            anterior(campo);
    });
}

// The base constructor has already filled Descricao and hooked the history composing, so only the
// menu caption and the query change. Key, selection, fields and paging are inherited, which is why
// the new select must return the same column names.
TVornDCLctoCtbRelacSocietario::TVornDCLctoCtbRelacSocietario()
{
    // its own menu entry beside the entries' one
    Descricao.menu.caption = QStringLiteral("Lançamentos Contábeis Societários");
    // Adds the LS condition to the same columns and join; the inherited company and period
    // selection still applies on top of it.
    Descricao.select = QStringLiteral(
        "select t_t.CODIGOEMPRESA, t_t.CHAVELCTOCTB, t_t.TRANSCTB, t_t.DATALCTOCTB, t_t.CONTACTBDEB, t_t.CONTACTBCRED, "
        "t_t.CODIGOLOTECTB, t_t.VALORLCTOCTB, t_t.CODIGOESTAB, t_t.CODIGOHISTCTB, H.DESCRHISTCTB, t_t.COMPLHIST, "
        "t_t.TIPOLANCAMENTO, cast('Vazio' as varchar(300)) HISTORICO from LCTOCTB t_t join HISTORICOCTB H "
        "on H.CODIGOHISTCTB = t_t.CODIGOHISTCTB where t_t.TIPOLANCAMENTO = 'LS' order by t_t.CodigoEmpresa,t_t.ChaveLctoCtb");
}

Nutilform::TnClassInfo TVornDCLctoCtbRelacSocietario::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLctoCtbRelacSocietario>("TVornDCLctoCtbRelacSocietario");
}
