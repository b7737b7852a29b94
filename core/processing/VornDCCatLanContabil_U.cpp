// Consultation of the categories of accounting entries.
#include "core/processing/VornDCCatLanContabil_U.h"

#include "host/core/Excecoes.h"
#include "host/product/LstCatLanContabil_U.h"

namespace {
// Fills an in-memory grid of accounting entry categories from the host's list of texts. The
// constructor describes the two columns, AfterConstruction detaches the dataset from any provider,
// and the after-open handler then writes the rows itself. Both names must match the columns
// declared in the description, because rows are written through them.
const QString kCodigo = QStringLiteral("CODIGOCATLAN");
const QString kDescricao = QStringLiteral("DESCRICAOCATLAN");
} // namespace

TVornDCCatLanContabil::TVornDCCatLanContabil()
{
    TnDescricaoCadastro d;
    // never run: the dataset has no provider and its rows are made from the list
    d.select = QStringLiteral("select 0 as CODIGOCATLAN, '' as DESCRICAOCATLAN");
    d.chave = kCodigo;
    d.caption = QStringLiteral("Categoria do Lançamento Contábil");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("Consultas");
    d.menu.caption = QStringLiteral("Categoria do Lançamento Contábil");
    d.menu.controlaDireito = false;
    d.campos = {
        TnCampoCadastro("CODIGOCATLAN", ftSmallint, 0, "Código").Formato(QStringLiteral("000"))
            .Hint(QStringLiteral("informe o código da categoria do lançamento contábil")),
        TnCampoCadastro("DESCRICAOCATLAN", ftString, 50, "Descrição")
            .Hint(QStringLiteral("informe a descrição da categoria do lançamento contábil")),
    };
    Descricao = d;
}

void TVornDCCatLanContabil::AfterConstruction()
{
    TVornCadastroSemItemMenu::AfterConstruction();
    nClientDataSet->SetProvider(nullptr);
    nClientDataSet->SetLogChanges(false);
    nClientDataSet->FieldByName(kDescricao)->DisplayWidth = 100;
}

void TVornDCCatLanContabil::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TVornCadastroSemItemMenu::nClientDataSetAfterOpen(ds);
    // Clears the rows left by the open, so that opening again does not duplicate the list.
    ds->EmptyDataSet();
    for (const QString& texto : Woconsts::LstCatLanContabil()) {
        if (texto.trimmed().isEmpty())
            continue;
        const qsizetype traco = texto.indexOf(QLatin1Char('-'));
        bool inteiro = false;
        // Without a hyphen, indexOf gives -1 and left(-1) returns the whole text, so "7" becomes
        // code 7 with an empty description. "012 - Ajuste - Filial" gives code 12 and "Ajuste -
        // Filial".
        const int codigo = texto.left(traco).trimmed().toInt(&inteiro);
        // A code that is not an integer ends the fill here, with the earlier rows already posted.
        if (!inteiro)
            throw Exception(QStringLiteral("'%1' não é um código de categoria válido.").arg(texto.left(traco).trimmed()));
        ds->Append();
        ds->FieldByName(kCodigo)->SetAsInteger(codigo);
        ds->FieldByName(kDescricao)->SetAsString(traco < 0 ? QString() : texto.mid(traco + 1).trimmed());
        ds->Post();
    }
    // Appending leaves the cursor on the last row, so it goes back to the top.
    ds->First();
}
