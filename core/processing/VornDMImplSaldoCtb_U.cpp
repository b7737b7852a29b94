// Opening balances register: defaults and checks of a balance row, typing accounts by code,
// alias, registration number or corporate name, and the managerial detail of apportioned accounts.
#include "core/processing/VornDMImplSaldoCtb_U.h"

#include "core/processing/VornPeriodoCtb_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Wosfuncoes_U.h"
#include "host/product/NPesquisaContaPessoa_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {

// Maintains the opening balance rows, from their defaults and derived values to their checks, and
// drives the form around them. Text typed into the account reaches DefinirConta through the
// handler hooked in AfterConstruction, and the search by corporate name ends in the same method.
// ConfigurarAutoValor derives date, user, time and origin, while ValidarDado refuses negative
// amounts and accounts that are not analytic. The cost-centre detail is shown or hidden according
// to the account of the current row. The ImplSaldo functions are shared with the managerial
// register.
const QString kChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOMOEDA;TIPOLANCAMENTO;CONTACTB");
const QString kClasseDetalhe = QStringLiteral("TVornDMImplSaldoGer");
const QString kPainelCadastro = QStringLiteral("pnlCadastroImplSaldoCtb");

// Captions contain accented letters and are decoded as UTF-8; the column names are plain ASCII,
// for which fromLatin1 is enough.
TnCampoCadastro Def(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

// Every character: aliases, names and registration numbers are typed in the numeric account.
QString TodosCaracteres()
{
    QString s;
    // Codes 0 to 255 include the accented letters of Latin-1; characters beyond that range are not
    // in the set.
    for (int c = 0; c < 256; ++c)
        s += QChar(c);
    return s;
}

// Nineteen digits is the length of the largest qint64, 9223372036854775807, so a longer text is
// not taken for a code. A 19-digit text may still be too large, which DefinirConta finds out when
// it converts it.
bool SoDigitos(const QString& t)
{
    if (t.isEmpty() || t.size() > 19)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

namespace ImplSaldo {

void PreencherChaveNova(TnDMClientDataSet& dm)
{
    // The selection is asked with the mixed-case name and the dataset with the upper-case one:
    // CodigoEmpresa there, CODIGOEMPRESA here.
    for (const char* nome : {"CodigoEmpresa", "CodigoEstab"}) {
        const QString n = QString::fromLatin1(nome);
        TField* f = dm.Campo(n.toUpper());
        // Only null fields are filled, so the values a managerial row has already copied from its
        // master stay as they are.
        if (f->IsNull() && SelecaoAtual().Existe(n))
            dm.TnSetValorManut(f, SelecaoAtual().Valor(n));
    }
    if (TField* moeda = dm.Campo(QStringLiteral("CODIGOMOEDA")); moeda->IsNull())
        dm.TnSetValorManut(moeda, 0);
    // The column has a fixed width of two characters, so a value made of blanks counts as empty
    // too.
    if (TField* tipo = dm.Campo(QStringLiteral("TIPOLANCAMENTO")); tipo->AsString().trimmed().isEmpty())
        dm.TnSetValorManut(tipo, QStringLiteral("LN"));
}

bool LinhaAlterada(const TnClientDataSet& ds)
{
    return ds.State() == dsInsert || ds.State() == dsEdit || ds.HouveAlteracoes();
}

void DefinirOrigemDado(TnDMClientDataSet& dm)
{
    TField* origem = dm.Campo(QStringLiteral("ORIGEMDADO"));
    // An import overwrites whatever origin the row has, while typing only fills an empty one. A
    // row imported with 3 and later edited by hand therefore keeps 3.
    if (dm.Importacao())
        dm.TnSetValorManut(origem, 3);
    else if (origem->IsNull())
        dm.TnSetValorManut(origem, 2);
}

void RecusarValorNegativo(TnDMClientDataSet& dm, const QString& campo)
{
    // Zero passes; only amounts strictly below it raise the error. In the accounting balance the
    // sign is carried by NATUREZASALDO, so a credit of 150.00 is entered as 150.00 with nature -1.
    if (Decimal::FromVariant(dm.Campo(campo)->Value()) < Decimal())
        throw EnField(campo, Woconsts::VornSImplSaldoCtbValorInvalido());
}

void ExcluirGerenciais(const TnClientDataSet& saldo)
{
    QStringList condicoes;
    QVariantList params;
    // Each condition is added together with its value, so the question marks and the parameters
    // follow the same order. Since the five fields are compared, balances of the same account in
    // another currency or entry type keep their split.
    for (const QString& campo : kChave.split(QLatin1Char(';'))) {
        condicoes << campo + QStringLiteral(" = ?");
        params << saldo.FieldByName(campo)->Value();
    }
    Nutilproduto::Executar(QStringLiteral("delete from IMPLSALDOGER where ") + condicoes.join(QStringLiteral(" and ")),
                                  params);
}

QString TipoLido(const QVariant& tipo)
{
    // The callers accept only "2", so the "1" given for a missing row makes an unknown account or
    // cost centre fail the same check as one that is not analytic.
    return !tipo.isValid() || tipo.isNull() ? QStringLiteral("1") : tipo.toString().trimmed();
}

} // namespace ImplSaldo

TVornDMImplSaldoCtb::TVornDMImplSaldoCtb()
{
    Descricao = DescricaoImplSaldo();
}

TnDescricaoCadastro TVornDMImplSaldoCtb::DescricaoImplSaldo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("IMPLSALDOCTB");
    d.chave = kChave;
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB");
    d.caption = QStringLiteral("Saldos Contábeis");
    d.selecao = QStringLiteral("CodigoEmpresa;CodigoEstab");
    d.cadCons = QStringLiteral("TVornDCImplSaldoCtb");
    d.relatorios = {QStringLiteral("VornRRImplSaldoCtb")};
    d.menu.categoria = QStringLiteral("02 Movimentos");
    d.menu.caption = QStringLiteral("Implantação Saldos Contábeis");
    d.menu.indice = 70;
    d.menu.separador = true;
    auto& c = d.campos;
    c.push_back(Def("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido());
    c.push_back(Def("CODIGOESTAB", ftSmallint, 0, "Estabelecimento").Requerido().SomenteLeitura());
    c.push_back(Def("CODIGOMOEDA", ftSmallint, 0, "Moeda").Requerido().Dicionario(QStringLiteral("CODIGOMOEDA")));
    c.push_back(Def("TIPOLANCAMENTO", ftFixedChar, 2, "Tipo Lançamento").Requerido()
                    .Itens(QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF"))
                    .Hint(QStringLiteral("Informe o tipo do lançamento para o controle dos saldos")));
    c.push_back(Def("CONTACTB", ftLargeint, 0, "Conta Contábil").Requerido().Dicionario(QStringLiteral("CONTACTB")));
    // Read-only and left out of imports because ConfigurarAutoValor works the date out from the
    // start of the company's fiscal year.
    c.push_back(Def("DATASALDO", ftDate, 0, "Data Saldo").Requerido().SomenteLeitura().NaoImportar()
                    .Hint(QStringLiteral("A data do saldo é automaticamnete definida pelo último dia antes do "
                                         "exercício social da empresa")));
    c.push_back(Def("NATUREZASALDO", ftSmallint, 0, "Natureza do Saldo").Requerido()
                    .Itens(QStringLiteral("Débito=1;Crédito=-1"))
                    .Hint(QStringLiteral("Informe a natureza do saldo da conta contábil")));
    c.push_back(Def("VALORSALDO", ftFMTBcd, 2, "Valor do Saldo").Precisao(18).Requerido()
                    .Formato(QStringLiteral("#,##0.00"))
                    .Hint(QStringLiteral("Informe o valor do saldo sem o sinal matemático")));
    // Required although hidden: the user cannot fill it, so DefinirOrigemDado has to supply it.
    c.push_back(Def("ORIGEMDADO", ftSmallint).Requerido().Oculto());
    c.push_back(Def("CODIGOUSUARIO", ftSmallint).Oculto().NaoImportar());
    c.push_back(Def("DATAHORAIMPLSALDOCTB", ftTimeStamp, 0, "Data Hora Cadastro").Requerido().Oculto().NaoImportar()
                    .Hint(QStringLiteral("Data e hora da última alteração/inclusão da conta")));
    return d;
}

void TVornDMImplSaldoCtb::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    TField* conta = Campo(QStringLiteral("CONTACTB"));
    // From here on, typed text goes through DefinirConta instead of being read as a plain number.
    // The handler captures this, so it may be used only while the data module exists.
    conta->OnSetText = [this](TField* f, const QString& t) { nClientDataSetCONTACTBSetText(f, t); };
    conta->ValidChars = TodosCaracteres();
}

void TVornDMImplSaldoCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Descricao.menu, onExecute);
}

QString TVornDMImplSaldoCtb::ChavePrimaria() { return kChave; }

// ---------------------------------------------------------------- defaults and checks

void TVornDMImplSaldoCtb::nClientDataSetAfterInsert(TnClientDataSet*)
{
    ImplSaldo::PreencherChaveNova(*this);
}

// Posting an edit that changed nothing leaves the previous user and time in place. Inserted rows
// do not pass through this branch.
void TVornDMImplSaldoCtb::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    // an edited row takes the stamp of its change
    if (ds->State() == dsEdit && ds->Modified())
        ConfigurarAutoValor(this);
}

void TVornDMImplSaldoCtb::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    TnClientDataSet* ds = nClientDataSet.get();
    const QVariant inicio = Nutilproduto::PegarValor(
        QStringLiteral("select DATAINICIALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {VornPeriodoCtb::EmpresaDaLinha(*this)});
    const QDate d = Nutilproduto::ParaData(inicio);
    // A fiscal year starting on 01/01/2024 dates the balance 31/12/2023. Without a valid start
    // date, DATASALDO keeps the value it has.
    if (d.isValid())
        TnSetValorManut(Campo(QStringLiteral("DATASALDO")), d.addDays(-1));
    // User and time are stamped only when something changed; the balance date and the origin do
    // not depend on this test.
    if (ImplSaldo::LinhaAlterada(*ds)) {
        TnSetValorManut(Campo(QStringLiteral("CODIGOUSUARIO")), Nutilsessao::CodigoUsuario());
        TnSetValorManut(Campo(QStringLiteral("DATAHORAIMPLSALDOCTB")), Nutilsessao::Agora());
    }
    ImplSaldo::DefinirOrigemDado(*this);
}

void TVornDMImplSaldoCtb::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // When EhCloud() is true only the base class checks run, and neither the sign of the amount
    // nor the type of the account is tested here.
    if (Nutil::EhCloud())
        return;
    ImplSaldo::RecusarValorNegativo(*this, QStringLiteral("VALORSALDO"));
    // The type is looked up by company and account together, so the account must exist in the plan
    // of the row's own company.
    const QVariant tipo = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
        {VornPeriodoCtb::EmpresaDaLinha(*this), Campo(QStringLiteral("CONTACTB"))->Value()});
    if (ImplSaldo::TipoLido(tipo) != QLatin1String("2"))
        throw EnField(QStringLiteral("CONTACTB"), QStringLiteral("São válidas apenas contas contábeis do tipo analítica!"));
}

// The base class goes first, so an exception thrown there leaves the managerial rows alone. Only
// deletions cascade, and their key is read from the delta, which holds the record being applied,
// rather than from the row currently shown.
void TVornDMImplSaldoCtb::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                             TUpdateKind tipo, bool& aplicado)
{
    TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
    if (tipo == ukDelete)
        ImplSaldo::ExcluirGerenciais(*delta);
}

// ---------------------------------------------------------------- typing the account

void TVornDMImplSaldoCtb::nClientDataSetCONTACTBSetText(TField* campo, const QString& texto)
{
    DefinirConta(campo, texto);
}

// Tries the readings of the text in a fixed order: registration number, then alias, then account
// code. The first match wins, so digits recognised as a registration number never reach the code
// branch.
void TVornDMImplSaldoCtb::DefinirConta(TField* campo, const QString& texto)
{
    const int empresa = VornPeriodoCtb::EmpresaDaLinha(*this);
    qint64 conta = 0;
    if (Wosfuncoes_u::VerificarContaCtbInscrFederal(conta, texto, empresa)) {
        campo->SetValue(conta);
        return;
    }
    const QString t = texto.trimmed();
    // Blank text leaves the field untouched; emptying the account takes a typed 0.
    if (t.isEmpty())
        return;
    // A run of twenty digits or more also comes this way, because SoDigitos stops at nineteen.
    if (!SoDigitos(t)) {
        // not a code: an alias (a sign makes it one too)
        const QString achada =
            Vornsfuncoes_u::ProcurarApelido(empresa, Vornsfuncoes_u::PegarMascGrupos(empresa), t);
        if (achada.isEmpty())
            throw EnField(campo->FieldName(), Woconsts::VornSApelidoInexistente());
        campo->SetValue(achada.toLongLong());
        return;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Digits alone can still exceed the range: 9999999999999999999 has nineteen of them but is
    // above the qint64 maximum, and gives the same error as an unknown alias.
    if (!ok)
        throw EnField(campo->FieldName(), Woconsts::VornSApelidoInexistente());
    // Any run of zeros, such as 000, converts to 0 and leaves the field null rather than holding a
    // zero.
    if (n == 0)
        campo->Clear();
    else
        campo->SetValue(n);
}

void TVornDMImplSaldoCtb::actPesquisaPessoa()
{
    QString nome;
    // Cancelling here, or giving a blank name below, returns before any row is appended.
    if (!nInputQuery(QStringLiteral("Pesquisa Pessoa"), QStringLiteral("Informe a Razão Social"), nome))
        return;
    nome = nome.toUpper();
    if (nome.trimmed().isEmpty())
        return;
    TnClientDataSet* ds = nClientDataSet.get();
    // A row already being typed receives the account that is found. In any other state a new row
    // is opened first, since the account field can only be set on a row in edit or insert.
    if (ds->State() != dsEdit && ds->State() != dsInsert) {
        ds->Append();
        TnSetValorManut(Campo(QStringLiteral("CODIGOMOEDA")), 0);
    }
    QString conta;
    // The account found comes back as text and takes the same path as typed text, so both entries
    // obey the same conversion rules.
    if (Wosfuncoes_u::VerificarContaCtbRazaoSocial(conta, nome, VornPeriodoCtb::EmpresaDaLinha(*this)))
        DefinirConta(Campo(QStringLiteral("CONTACTB")), conta);
}

void TVornDMImplSaldoCtb::actDuplicarExcluirImplantacao()
{
    Nutilform::ShowForm(QStringLiteral("TVornDPDuplicarImpSaldoCtb"));
}

// ---------------------------------------------------------------- cost-centre apportionment

QStringList TVornDMImplSaldoCtb::ClassificacoesRateio(const QString& classificacao)
{
    QStringList lista;
    for (QString c = classificacao.trimmed(); !c.isEmpty(); c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c).trimmed()) {
        // The loop normally ends when the last level has been removed. This test also ends it if
        // removing a level gives back a text already listed, which would otherwise repeat forever.
        if (lista.contains(c))
            break;
        lista << c;
    }
    return lista;
}

bool TVornDMImplSaldoCtb::ClassificacaoTemRateio(int codigoEmpresa, const QString& classificacao)
{
    const QStringList classes = ClassificacoesRateio(classificacao);
    // Without this return an empty classification would leave "AND ()" in the statement, which is
    // not valid SQL.
    if (classes.isEmpty())
        return false;
    QStringList condicoes;
    // The company comes first because its question mark precedes those of the classifications. For
    // "1.1.02" the list holds 1.1.02, 1.1 and 1, giving three conditions joined by OR and four
    // parameters in all.
    QVariantList params{codigoEmpresa};
    for (const QString& c : classes) {
        condicoes << QStringLiteral("(P.CLASSIFCONTA = ?)");
        params << c;
    }
    return Nutilproduto::PegarTemRegistro(
        QStringLiteral("select 1 from PLESPECCENCUS PL join PLANOESPEC P on P.CODIGOEMPRESA = PL.CODIGOEMPRESA "
                       "and P.CONTACTB = PL.CONTACTB where P.CODIGOEMPRESA = ? AND (")
            + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
        params);
}

bool TVornDMImplSaldoCtb::VerificarContaRateio(int codigoEmpresa, double conta)
{
    // The fraction is dropped, and 0 stands for no account. A double holds whole numbers exactly
    // only up to 9007199254740992 (2 to the 53rd), so the codes passed in must stay within that.
    const qint64 c = qint64(conta);
    if (c == 0)
        return false;
    const QVariant classif = Nutilproduto::PegarValor(
        QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"), {codigoEmpresa, c});
    // An account missing from the plan yields an empty classification, for which
    // ClassificacaoTemRateio answers false.
    return ClassificacaoTemRateio(codigoEmpresa, classif.toString());
}

// ---------------------------------------------------------------- form

void TVornDMImplSaldoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // In the other form types the pointer stays null, and MostrarDetalhe returns at its first
    // test. The five fields of kChave tie the detail to the balance being shown.
    if (form->TipoForm() == Nutilform::TnTipoForm::CadScrollBox)
        FFormDetalhe = form->CriarDetalhe(kClasseDetalhe, kChave);
    MostrarDetalhe();
    // The bar has to exist before MostrarCadastro is called, since that method finds it by name
    // and does nothing when it is missing.
    form->CriarBarraInformacao(kPainelCadastro, QString());
    if (!Importacao())
        MostrarCadastro();
    TnAction* pesquisa = form->AddAcao(QStringLiteral("actPesquisaPessoa"), QStringLiteral("Pesquisar pelo Nome"),
                                       [this](TnAction&) { actPesquisaPessoa(); });
    pesquisa->Hint = QStringLiteral("Pesquisar Conta Contábil pelo Nome, apelido ou Inscrição Federal do Cliente/Fornecedor");
    pesquisa->ShortCut = QStringLiteral("Ctrl+P");
    pesquisa->ImageIndex = 104;
    TnAction* duplicar = form->AddAcao(QStringLiteral("actDuplicarExcluirImplantacao"),
                                       QStringLiteral("Duplicar / Excluir Implantação"),
                                       [this](TnAction&) { actDuplicarExcluirImplantacao(); });
    duplicar->Hint = QStringLiteral("Duplicar / Excluir Implantação de Saldo Contábil com outra Moeda");
    duplicar->ShortCut = QStringLiteral("F6");
    duplicar->ImageIndex = 195;
    for (TnAction* a : {pesquisa, duplicar})
        form->CriarToolButton(a->Name, a->Caption, a->Hint);
    Campo(QStringLiteral("CONTACTB"))->ValidChars = TodosCaracteres();
}

void TVornDMImplSaldoCtb::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    // During an import the display is not refreshed, which also spares the queries behind
    // MostrarDetalhe for each field configured.
    if (Importacao())
        return;
    // Whether a split applies depends on the account, so only this field triggers the check; the
    // name is compared without regard to case.
    if (campo && campo->FieldName().compare(QLatin1String("CONTACTB"), Qt::CaseInsensitive) == 0)
        MostrarDetalhe();
    MostrarCadastro();
}

void TVornDMImplSaldoCtb::nClientDataSetAfterScroll(TnClientDataSet*)
{
    // Moving to another row changes the account without any typing, so the field has to be checked
    // again here.
    if (!Importacao() && Form())
        ChecarConfigurarCampo(QStringLiteral("CONTACTB"));
}

void TVornDMImplSaldoCtb::MostrarDetalhe()
{
    if (!FFormDetalhe)
        return;
    bool mostrar = false;
    TField* f = Campo(QStringLiteral("CONTACTB"));
    const qint64 conta = f->IsNull() ? 0 : Nutilproduto::ParaInt64(f->Value());
    if (conta != 0) {
        TnUtilCtb& controle = ControleCTB();
        // The company is set first because the validity, cost-centre and classification answers
        // below must refer to the company of this row.
        controle.SetCodigoEmpresa(VornPeriodoCtb::EmpresaDaLinha(*this));
        // The tests run from left to right and stop at the first false one, so the query in
        // ClassificacaoTemRateio is made only for a valid account of a company that uses cost
        // centres. If one of them fails, the detail stays hidden.
        mostrar = controle.ContaValida(conta) && controle.GetUsaCentroCusto()
                  && ClassificacaoTemRateio(controle.GetCodigoEmpresa(), controle.ClassifConta(conta));
    }
    FFormDetalhe->SetVisible(mostrar);
}

void TVornDMImplSaldoCtb::MostrarCadastro()
{
    if (!Form())
        return;
    auto* painel = Form()->Find<Nutilform::TnBarraInformacao>(kPainelCadastro);
    if (!painel || !nClientDataSet->Active())
        return;
    TField* usuario = Campo(QStringLiteral("CODIGOUSUARIO"));
    TField* hora = Campo(QStringLiteral("DATAHORAIMPLSALDOCTB"));
    // A row without a time, such as a new one not yet stamped, blanks the text, so the stamp of
    // the previous row does not linger.
    painel->SetTexto(hora->IsNull() ? QString()
                                    : FormatarNomeDataCadastro(usuario->AsInteger(), hora->Value().toDateTime()));
}
